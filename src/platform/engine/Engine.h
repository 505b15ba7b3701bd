#pragma once
// Everything game code uses of the engine: scene, components, view templates, pools, tweens, the
// UI toolkit and the view helpers.
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/MonoSingletons.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ViewHelpers.h"
#include "platform/engine/ViewTemplate.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
