/*
 * Describes the loading panel's one field, the bar image, to the engine.
 */
#include "game/menu/LoadingScreen.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"

void LoadingScreen::Describe(engine::TypeBuilder<LoadingScreen>& t) { MV_FIELDS(t, _LoadingBar); }
