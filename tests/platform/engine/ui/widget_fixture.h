#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/engine_fixture.h"
#include "platform/engine/core/event_call.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/slider.h"

namespace widgettest {

// What a scene binds widget events to: it notes each call it gets, in order, with any value.
class Probe : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<Probe>& t) {
        t.name("WidgetProbe").op("Hit", &Probe::Hit).op("Take", &Probe::Take);
    }

    void Hit() { calls.push_back("data"); }
    void Take(float v) {
        calls.push_back("data");
        values.push_back(v);
    }

    std::vector<std::string> calls;
    std::vector<float> values;
};

// An engine with one UI root at the canvas origin, and a probe to bind events to.
class WidgetFixture : public enginetest::EngineFixture {
  protected:
    WidgetFixture() {
        canvasObject.addComponent<engine::Canvas>();
        probe = probeObject.addComponent<Probe>();
    }

    // A widget of type W on a new object under `parent` (the canvas by default), centred at (x, y).
    template <class W>
    W& widget(const std::string& name, float x = 0, float y = 0, engine::SceneObject* parent = nullptr) {
        auto& o = object(name, parent ? parent : &canvasObject);
        o.setLocalPosition({x, y, 0});
        return *o.addComponent<W>();
    }
    engine::EventCall call(const std::string& method) const {
        return {engine::Ref<engine::Component>(probe), method, {}};
    }

    engine::SceneObject& canvasObject = object("Canvas");
    engine::SceneObject& probeObject = object("Probe");
    Probe* probe = nullptr;
};

}  // namespace widgettest
