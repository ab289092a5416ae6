#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/core/routine_handle.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/ui/text.h"

namespace bus {

// A panel that announces an ad with a countdown of whole seconds and a button to decline, then asks for
// the ad and closes. It counts in real time, so it also runs over a paused game.
class AdCountdownPanel : public engine::Component {
  public:
    void onEnable() override;
    void onDisable() override;

    void Nothanks();

    engine::Ref<engine::Text> msg;
    int i;

  protected:
    explicit AdCountdownPanel(int startValue) : i(startValue), startValue_(startValue) {}

    template <class T>
    static void describePanel(engine::TypeBuilder<T>& t) {
        t.field("msg", &AdCountdownPanel::msg)
            .field("i", &AdCountdownPanel::i)
            .op("Nothanks", &AdCountdownPanel::Nothanks);
    }

    virtual void requestAd() = 0;
    virtual void declined() {}

  private:
    engine::Routine StartTimer();
    void close();

    const int startValue_;
    engine::RoutineHandle timer_;
};

}  // namespace bus
