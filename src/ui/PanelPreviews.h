#pragma once
// One panel alone with sample data, for screenshots and for people working on a screen:
// `thornvale --panel NAME` (headless or in a window). Each screen registers its previews here;
// a preview builds what it shows on top of the UI scene and a plain backdrop.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct PanelPreview {
    std::string name;
    std::string about;  // one line for the list of previews
    std::function<void()> show;
};

class PanelPreviews {
  public:
    // A later registration of the same name replaces the earlier one.
    static void Add(std::string name, std::string about, std::function<void()> show);
    static const PanelPreview* Find(std::string_view name);
    static const std::vector<PanelPreview>& All();

    // Loads the UI scene and the backdrop, then runs the preview. False (with `error`: the names
    // there are) when no preview has that name.
    static bool Show(std::string_view name, std::string& error);

    // Takes "--panel NAME" out of the arguments (argv[0] kept). Returns false with `error` when
    // the flag has no value; `name` stays empty when the flag is absent.
    static bool TakeFlag(int argc, char** argv, std::vector<char*>& rest, std::string& name,
                         std::string& error);
    static const char* Usage();
};

// The previews of the UI framework's own panels and controls.
void RegisterUIPanelPreviews();
