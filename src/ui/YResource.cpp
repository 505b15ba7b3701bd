/*
 * Turns resource names into paths and loads view templates and text. Failures come back as null or
 * nullopt, so callers test the result.
 */
#include "ui/YResource.h"

#include "platform/FileText.h"
#include "platform/Log.h"
#include "platform/engine/core/AssetRoot.h"
#include "platform/engine/core/ViewTemplate.h"

std::string YResource::ResPath(std::string_view path, MatchMode mode) {
    // UIPanel turns "StartPage" into "Ferrox/Prefab/UIPanel/StartPage"; the default case is for
    // paths that are already complete.
    switch (mode) {
        case MatchMode::AutoMatch:
            return "Ferrox/" + std::string(path);
        case MatchMode::UIPanel:
            return "Ferrox/Prefab/UIPanel/" + std::string(path);
        default:
            return std::string(path);
    }
}

std::unique_ptr<tv::SceneObject> YResource::LoadTemplate(const std::string& path) {
    auto text = tv::AssetRoot::TemplateText(path);
    if (!text) return nullptr;
    try {
        return tv::ViewTemplate::BuildFromText(*text, path);
    } catch (const std::exception& e) {
        // A template that exists but cannot be built is logged; a missing one returns null without
        // a log entry here.
        tv::Log::Error(e.what());
        return nullptr;
    }
}

std::optional<std::string> YResource::LoadText(const std::string& path) {
    // The bare path is tried first and the first readable file wins, so ".json" beats ".txt".
    for (const char* ext : {"", ".json", ".txt", ".bytes"})
        if (auto t = tv::ReadFileText(tv::AssetRoot::Get() / (path + ext))) return t;
    return std::nullopt;
}
