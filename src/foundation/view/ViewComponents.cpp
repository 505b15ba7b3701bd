/*
 * Adds each view component type to the registry passed in; a further type needs its own line.
 */
#include "foundation/view/ViewComponents.h"

#include "foundation/view/MonoSingletons.h"
#include "foundation/view/ViewHelpers.h"
#include "platform/engine/core/ComponentRegistry.h"

namespace tv {

void RegisterViewComponents(ComponentRegistry& r) {
    r.Register<Rotate>();
    r.Register<UISetting>();
    r.Register<DemoMainParSc>();
}

}  // namespace tv
