#pragma once
// The engine gallery: what the engine can show, on one screen. CJK text in several sizes and
// colours, colour-emoji icons, card frames, a button that bounces when clicked ("okBtn"), a
// toggle group, a scrolling list of 30 cells, a tween sequence in flight and a greyed picture.
// Object paths (for scripts): Canvas/Gallery/okBtn, Canvas/Gallery/toggles/toggle1..3,
// Canvas/Gallery/list/viewport/content/cell1..30, Canvas/Gallery/flyer.
namespace tv {

class SceneObject;

// Builds the gallery under the scene's canvas and returns its root ("Gallery").
SceneObject* BuildGallery();

// Clicks on the gallery's button so far (the button's label shows it too).
int GalleryClickCount();

}  // namespace tv
