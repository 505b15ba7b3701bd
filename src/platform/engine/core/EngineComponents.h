#pragma once
// Registers every component type of the engine (images, texts, widgets, layout).
namespace tv {
class ComponentRegistry;
void RegisterEngineComponents(ComponentRegistry& r);
}  // namespace tv
