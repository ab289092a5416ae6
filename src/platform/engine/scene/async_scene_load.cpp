/*
 * Joins the parser thread before the load goes away, since destroying a std::thread that is still
 * joinable ends the program.
 */
#include "platform/engine/scene/async_scene_load.h"

#include "platform/engine/scene/scene_builder.h"

namespace engine {

AsyncSceneLoad::~AsyncSceneLoad() {
    waitForParse();
}

void AsyncSceneLoad::waitForParse() {
    if (parser_.joinable()) parser_.join();
}

}  // namespace engine
