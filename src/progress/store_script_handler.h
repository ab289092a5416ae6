#pragma once

#include <optional>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// The coin wallet and the game's two coin tables: a reward per career level and a price per bus.
// The stored "TotalCoinsEarned" is the wallet; this component keeps a copy of it.
class StoreScriptHandler : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<StoreScriptHandler>& t);

    inline static engine::Ref<StoreScriptHandler> storeScript;

    void awake() override;

    void firstTimeComing(int temp);
    void setTotalEarnedCoins(int temp);
    int getTotalEarnedCoins();
    int getRewardOfLevel(int temp) const;
    bool buyCurrentProduct(int temp);
    int returnCostOfProduct(int temp) const;

    std::vector<int> rewardPerLevels;
    std::vector<int> costOfProduct;

  private:
    std::optional<int> tableEntry(const std::vector<int>& table, const char* tableName, int index) const;

    int totalEarnedCoins = 0;
};

}  // namespace bus
