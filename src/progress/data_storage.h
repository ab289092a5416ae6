#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"
#include "progress/driving_control.h"

namespace engine {
class Preferences;
}

namespace bus {

// The run's current choices (mode, level, bus, control scheme) and the way in to the stored progress and
// settings. One instance lives from the first main-menu visit to the end of the run.
class DataStorage : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<DataStorage>& t);

    inline static engine::Ref<DataStorage> instance;

    void awake() override;

    void Level(int level);
    int Level() const;
    void FreeMode(int value);
    int FreeMode() const;
    void SoundVolume(float temp);
    float SoundVolume() const;
    void MusicVolume(float temp);
    float MusicVolume() const;
    void Rating(int value);
    int Rating() const;
    void DrivingMode(DrivingControl value);
    DrivingControl DrivingMode() const;
    void Cash(float value);
    float Cash() const;
    void VehicleStatus(int vehicle_number, int value);
    int VehicleStatus(int vehicle_number) const;
    void Medals(int level, int medal_count);
    int Medals(int level) const;
    void BestTime(int level, float time);
    float BestTime(int level) const;

    int current_mode = 0;
    int current_level = 0;
    int current_vehicle = 0;
    DrivingControl driving_control = DrivingControl::SingleControl;

  private:
    engine::Preferences& preferences() const;
    void writeMissingDefaults();
};

}  // namespace bus
