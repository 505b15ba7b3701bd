#pragma once
// Registers the game's own view components (Rotate, UISetting, DemoMainParSc) with a registry.
// The engine registers only its own; whoever builds the game's views calls this once per thread.
namespace tv {
class ComponentRegistry;
void RegisterViewComponents(ComponentRegistry& r);
}  // namespace tv
