// The engine demo: a few sprites on actions, shown until the game's own start-up runs.
#pragma once
#include "engine/scene/Scene.h"

namespace desktop {

engine::Scene* createDemoScene();

} // namespace desktop
