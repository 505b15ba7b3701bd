/*
 * Adds the engine's own component types to the given registry, each under its kTypeName with a
 * factory that makes a default instance. The registry's constructor calls this, so these names
 * exist before game code can register its own, and a later registration under the same name
 * replaces the entry made here.
 */
#include "platform/engine/core/EngineComponents.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Graphic.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Layout.h"
#include "platform/engine/core/ui/ScrollRect.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"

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
}

}  // namespace tv
