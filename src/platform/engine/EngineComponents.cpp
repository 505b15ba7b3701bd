/*
 * Registers the engine's component types with the registry passed in: images, texts, widgets,
 * layout groups and input types, then Rotate, UISetting and DemoMainParSc. The function has no
 * conditions and keeps no state of its own, so what it adds is the same on each call. A new type
 * needs its header included above and a line in this list.
 */
#include "platform/engine/EngineComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/MonoSingletons.h"
#include "platform/engine/ViewHelpers.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace tv {

void RegisterEngineComponents(ComponentRegistry& r) {
    r.Register<Image>();
    r.Register<Text>();
    r.Register<CanvasGroup>();
    r.Register<RectMask>();
    r.Register<Button>();
    r.Register<Toggle>();
    r.Register<ToggleGroup>();
    r.Register<ScrollRect>();
    r.Register<LayoutElement>();
    r.Register<VerticalLayoutGroup>();
    r.Register<HorizontalLayoutGroup>();
    r.Register<GridLayoutGroup>();
    r.Register<ContentSizeFitter>();
    r.Register<GraphicRaycaster>();
    r.Register<EventSystemSc>();
    r.Register<StandaloneInputModule>();
    r.Register<Rotate>();
    r.Register<UISetting>();
    r.Register<DemoMainParSc>();
}

}  // namespace tv
