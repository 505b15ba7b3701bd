/*
 * Turns JSON documents into detached trees of scene objects and supplies the lookups that read
 * typed values out of JSON. BuildNode and ApplyNode call each other down the tree, follow
 * "template" references into further documents, and note the components they create in a pending
 * list. Build hands those components their JSON once the whole tree stands, so a component can
 * look up objects elsewhere in it. The list holds raw pointers into the documents, which is why
 * parsed templates are kept until that pass is over. Checks that fail go through Fail, which
 * throws a TemplateError.
 */
#include "platform/engine/core/ViewTemplate.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/core/AssetRoot.h"
#include "platform/engine/core/ComponentRegistry.h"

namespace tv {

namespace props {

// The overloads return false and leave out as it was when the key is missing or has the wrong
// type, so a caller can preset a default. A j that is not an object counts as having no keys,
// because find then gives end().
bool Get(const Json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}
// A number with a fraction is accepted too and cut toward zero: 2.7 is read as 2.
bool Get(const Json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<int>();
    return true;
}
bool Get(const Json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<float>();
    return true;
}
bool Get(const Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
namespace {
// Reads up to n floats. A single number fills all n, so "scale": 2 gives 2, 2, 2. An array needs
// minN to n entries, and slots past its end keep what the caller put there. A bad entry can leave
// out half written, so callers pass a scratch array and copy it on success.
bool Floats(const Json& j, const char* key, float* out, size_t n, size_t minN) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_number()) {
        for (size_t i = 0; i < n; ++i) out[i] = it->get<float>();
        return true;
    }
    if (!it->is_array() || it->size() < minN || it->size() > n) return false;
    for (size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_number()) return false;
        out[i] = (*it)[i].get<float>();
    }
    return true;
}
}  // namespace
bool Get(const Json& j, const char* key, Vec2& out) {
    float f[2] = {out.x, out.y};
    if (!Floats(j, key, f, 2, 2)) return false;
    out = {f[0], f[1]};
    return true;
}
// Two entries are enough: [10, 20] sets x and y and keeps the z that out came in with.
bool Get(const Json& j, const char* key, Vec3& out) {
    float f[3] = {out.x, out.y, out.z};
    if (!Floats(j, key, f, 3, 2)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}
bool Get(const Json& j, const char* key, Color& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_string()) {
        auto c = Color::FromHex(it->get<std::string>());
        if (!c) return false;
        out = *c;
        return true;
    }
    // Alpha is preset to 1 rather than taken from out, so [1, 0, 0] gives an opaque red whatever
    // out held before.
    float f[4] = {out.r, out.g, out.b, 1};
    if (!Floats(j, key, f, 4, 3)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

// Walks the path one segment at a time. Empty segments and "." are skipped, so "a//b" equals "a/b"
// and a leading slash does not jump to the root. The result is null once a step finds nothing or
// ".." climbs past an object without a parent.
SceneObject* Resolve(SceneObject& from, std::string_view path) {
    SceneObject* cur = &from;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (seg.empty() || seg == ".") continue;
        if (seg == "..") {
            cur = cur->parent();
            continue;
        }
        cur = cur->Find(seg);
    }
    return cur;
}

}  // namespace props

namespace {

// A component waiting for its properties. props points into a JSON document owned elsewhere, so
// that document must stay alive and unmoved until Build has gone through the list.
struct Pending {
    Component* comp;
    const Json* props;
};

// Builds messages such as "view template Panel: Panel/cell: bad rect.size", where the middle part
// is the path of names down to the failing object.
[[noreturn]] void Fail(std::string_view source, const std::string& where, const std::string& what) {
    throw TemplateError("view template " + std::string(source.empty() ? "<text>" : source) + ": " +
                        where + ": " + what);
}

std::unique_ptr<SceneObject> BuildNode(const Json& j, std::string_view source,
                                       const std::string& where, std::vector<Pending>& pending,
                                       std::vector<std::unique_ptr<Json>>& keep, int depth);

// The anchored position and the offsets are measured from the parent's rect: a node is built
// before it is attached, so they are set again once it has its parent.
void PlaceInParent(SceneObject& o, const Json& j) {
    // Bad values were already rejected by ApplyNode, so a key that does not read here is just
    // passed over.
    auto it = j.find("rect");
    if (it == j.end() || !it->is_object()) return;
    Transform& tf = o.transform();
    Vec2 v;
    if (it->contains("anchoredPosition") && props::Get(*it, "anchoredPosition", v))
        tf.anchoredPosition(v);
    if (it->contains("offsetMin") && props::Get(*it, "offsetMin", v)) tf.offsetMin(v);
    if (it->contains("offsetMax") && props::Get(*it, "offsetMax", v)) tf.offsetMax(v);
}

// Applies the keys of j to an object that may already be filled from a template. Name, active,
// transform and rect replace what is there and absent keys leave it alone, while components and
// children are added to those the template made.
void ApplyNode(SceneObject& o, const Json& j, std::string_view source, const std::string& where,
               std::vector<Pending>& pending, std::vector<std::unique_ptr<Json>>& keep, int depth) {
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) Fail(source, where, "\"name\" must be a string");
        o.name(it->get<std::string>());
    }
    bool active = o.activeSelf();
    if (j.contains("active") && !props::Get(j, "active", active))
        Fail(source, where, "\"active\" must be true or false");
    o.SetActive(active);
    Transform& tf = o.transform();
    if (auto it = j.find("transform"); it != j.end()) {
        if (!it->is_object()) Fail(source, where, "\"transform\" must be an object");
        // Each vector starts from the current value, so "position": [5, 6] moves x and y and keeps
        // z.
        Vec3 v = tf.localPosition();
        if (it->contains("position") && !props::Get(*it, "position", v))
            Fail(source, where, "bad transform.position");
        tf.localPosition(v);
        v = tf.localEulerAngles();
        if (it->contains("rotation") && !props::Get(*it, "rotation", v))
            Fail(source, where, "bad transform.rotation");
        tf.localEulerAngles(v);
        v = tf.localScale();
        if (it->contains("scale") && !props::Get(*it, "scale", v))
            Fail(source, where, "bad transform.scale");
        tf.localScale(v);
    }
    if (auto it = j.find("rect"); it != j.end()) {
        if (!it->is_object()) Fail(source, where, "\"rect\" must be an object");
        Vec2 v;
        // One reader for the keys below. Their order counts: anchors, pivot and size are in place
        // before the position and offsets that are measured with them, and "sizeDelta" wins over
        // "size" when both are given.
        auto vec = [&](const char* key, auto setter) {
            if (!it->contains(key)) return;
            if (!props::Get(*it, key, v)) Fail(source, where, std::string("bad rect.") + key);
            setter(v);
        };
        vec("anchorMin", [&](Vec2 a) { tf.anchorMin(a); });
        vec("anchorMax", [&](Vec2 a) { tf.anchorMax(a); });
        vec("pivot", [&](Vec2 a) { tf.pivot(a); });
        vec("size", [&](Vec2 a) { tf.sizeDelta(a); });
        vec("sizeDelta", [&](Vec2 a) { tf.sizeDelta(a); });
        vec("anchoredPosition", [&](Vec2 a) { tf.anchoredPosition(a); });
        vec("offsetMin", [&](Vec2 a) { tf.offsetMin(a); });
        vec("offsetMax", [&](Vec2 a) { tf.offsetMax(a); });
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) Fail(source, where, "\"components\" must be an array");
        for (const Json& cj : *it) {
            std::string type;
            if (!cj.is_object() || !props::Get(cj, "type", type))
                Fail(source, where, "a component needs a \"type\"");
            auto c = ComponentRegistry::Ins().Create(type);
            if (!c) Fail(source, where, "unknown component type " + type);
            Component* raw = o.AddComponentPtr(std::move(c));
            // Properties wait until the tree is complete. cj lives in the caller's document or in
            // one held by keep, so its address holds until then.
            pending.push_back({raw, &cj});
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) Fail(source, where, "\"children\" must be an array");
        for (const Json& ch : *it) {
            std::string name;
            // The name serves just to extend the error path; a child without one adds an empty
            // segment.
            props::Get(ch, "name", name);
            auto child = BuildNode(ch, source, where + "/" + name, pending, keep, depth + 1);
            SceneObject* c = child.get();
            // Attaching hands ownership to the parent, so the raw pointer is taken beforehand for
            // the placement that follows.
            SceneObject::Attach(std::move(child), &o);
            PlaceInParent(*c, ch);
        }
    }
}

// Makes one object, from a template or empty, and lays j's own keys over it. A template's root may
// itself name a template, which the recursion resolves first, so the outermost keys are applied
// last and win.
std::unique_ptr<SceneObject> BuildNode(const Json& j, std::string_view source,
                                       const std::string& where, std::vector<Pending>& pending,
                                       std::vector<std::unique_ptr<Json>>& keep, int depth) {
    // Both children and template references add to depth, so a template that includes itself ends
    // here instead of exhausting the stack.
    if (depth > 64) Fail(source, where, "templates nest too deep");
    if (!j.is_object()) Fail(source, where, "an object must be a JSON object");
    std::unique_ptr<SceneObject> o;
    if (auto it = j.find("template"); it != j.end()) {
        if (!it->is_string()) Fail(source, where, "\"template\" must be a string");
        const std::string path = it->get<std::string>();
        auto text = AssetRoot::TemplateText(path);
        if (!text) Fail(source, where, "missing template " + path);
        auto parsed = std::make_unique<Json>(Json::parse(*text, nullptr, false));
        if (parsed->is_discarded()) Fail(path, "", "not valid JSON");
        // keep stores pointers, so its growth in deeper calls does not move the documents that
        // pending entries and the recursion refer to.
        keep.push_back(std::move(parsed));
        o = BuildNode(*keep.back(), path, keep.back()->value("name", std::string()), pending, keep,
                      depth + 1);
    } else {
        o = SceneObject::CreateDetached("GameObject");
    }
    ApplyNode(*o, j, source, where, pending, keep, depth);
    return o;
}

}  // namespace

// On failure the exception unwinds root, and the unfinished tree is destroyed with it.
std::unique_ptr<SceneObject> ViewTemplate::Build(const Json& j, std::string_view source) {
    std::vector<Pending> pending;
    std::vector<std::unique_ptr<Json>> keep;
    auto root =
        BuildNode(j, source, j.is_object() ? j.value("name", std::string()) : "", pending, keep, 0);
    // Components get their properties in creation order: those of an object before those of its
    // children, and those of a template before the ones added over it.
    for (const Pending& p : pending) {
        try {
            p.comp->ApplyProperties(*p.props);
        } catch (const std::exception& e) {
            // Whatever std::exception a component throws is rethrown as a TemplateError, with the
            // object's path and the component type added to the message.
            Fail(source, p.comp->gameObject().path(),
                 std::string(p.comp->typeName()) + ": " + e.what());
        }
    }
    return root;
}

// The parsed document is a local; that suffices because the pending pointers into it are used up
// before Build returns.
std::unique_ptr<SceneObject> ViewTemplate::BuildFromText(std::string_view text,
                                                         std::string_view source) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) Fail(source, "", "not valid JSON");
    return Build(j, source);
}

std::unique_ptr<SceneObject> ViewTemplate::Load(std::string_view resourcePath) {
    auto text = AssetRoot::TemplateText(resourcePath);
    if (!text) throw TemplateError("view template " + std::string(resourcePath) + ": not found");
    return BuildFromText(*text, resourcePath);
}

// Load throws before Attach is reached, so a bad template leaves parent untouched.
SceneObject* ViewTemplate::Instantiate(std::string_view resourcePath, SceneObject* parent) {
    return SceneObject::Attach(Load(resourcePath), parent);
}

}  // namespace tv
