/*
 * Shows message boxes and uses them again. Show takes a hidden box or makes one from the template;
 * a press goes through HandleEvent to Close, which moves the box to the hidden list. owned() keeps
 * the objects alive, while _showed() and _hidden() hold plain pointers to them. The lists are per
 * thread.
 */
#include "ui/MessageTip.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ui/Graphic.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"

std::vector<MessageTip*>& MessageTip::_showed() {
    thread_local std::vector<MessageTip*> v;
    return v;
}
std::vector<MessageTip*>& MessageTip::_hidden() {
    thread_local std::vector<MessageTip*> v;
    return v;
}
std::vector<std::unique_ptr<MessageTip>>& MessageTip::owned() {
    thread_local std::vector<std::unique_ptr<MessageTip>> v;
    return v;
}

MessageTip::~MessageTip() = default;

MessageTip& MessageTip::Show(const std::string& title, const std::string& content,
                             const std::string& ok, const std::string& no) {
    auto& hidden = _hidden();
    if (!hidden.empty()) {
        MessageTip* m = hidden.front();
        // Must leave the hidden list before Init adds it to the shown one, or a second Show could
        // hand out the same box.
        hidden.erase(hidden.begin());
        m->Init(title, content, ok, no);
        if (tv::SceneObject* b = m->_box.get()) b->SetActive(true);
        return *m;
    }
    if (!msgBoxTemplate) throw std::runtime_error("MessageTip: no message-box template");
    owned().push_back(std::unique_ptr<MessageTip>(new MessageTip()));
    MessageTip& m = *owned().back();
    m.Create(title);
    m.Init(title, content, ok, no);
    return m;
}

void MessageTip::Create(const std::string& title) {
    tv::SceneObject* canvas = tv::Scene::Ins().Find("Canvas");
    tv::SceneObject* box = tv::SceneObject::Instantiate(*msgBoxTemplate, canvas, false);
    box->name(title);
    _box = box;
    auto label = [box](const char* path) -> tv::Text* {
        tv::SceneObject* o = box->Find(path);
        return o ? o->GetComponent<tv::Text>() : nullptr;
    };
    _title = label("Title");
    _content = label("Content/Text");
    _textOk = label("Buttons/Ok/Text");
    _textNo = label("Buttons/No/Text");
    auto wire = [this, box](const char* path, int id) {
        tv::SceneObject* o = box->Find(path);
        // A button missing from the template is left unwired, and its label stays null.
        if (auto* b = o ? o->GetComponent<tv::Button>() : nullptr)
            b->onClick.Add([this, id] { HandleEvent(id); });
    };
    wire("Buttons/Ok", 0);
    wire("Buttons/No", 1);
}

void MessageTip::Init(const std::string& title, const std::string& content, const std::string& ok,
                      const std::string& no) {
    if (_title) _title->text(title);
    if (_content) _content->text(content);
    if (_textOk) _textOk->text(ok);
    if (_textNo) _textNo->text(no);
    _showed().push_back(this);
    _visible = true;
    _isOk = false;
}

void MessageTip::Close() {
    if (tv::SceneObject* b = _box.get()) b->SetActive(false);
    _visible = false;
    auto& showed = _showed();
    auto it = std::find(showed.begin(), showed.end(), this);
    // Without this return, a second Close would put the box on the hidden list twice.
    if (it == showed.end()) return;  // hidden already
    showed.erase(it);
    _hidden().push_back(this);
}

void MessageTip::HandleEvent(int id) {
    if (id != 0 && id != 1) throw std::out_of_range("id");
    Close();
    _isOk = id == 0;
    // The callback is taken out before it runs, so it fires once. As the box is hidden by now, the
    // callback may call Show, get this same box back and set a new onComplete, which then
    // survives.
    if (auto cb = std::exchange(onComplete, nullptr)) cb(static_cast<EventId>(id));
}

void MessageTip::CloseAll() {
    // A copy, because Close erases from the list being walked.
    std::vector<MessageTip*> shown = _showed();
    for (MessageTip* m : shown) m->Close();
}

void MessageTip::DestroyBox() {
    _title = _content = _textOk = _textNo = nullptr;
    if (tv::SceneObject* b = _box.get()) {
        tv::SceneObject::Destroy(b);
        tv::Scene::Ins().FlushDestroyed();
    }
    _box.reset();
}

// The boxes are destroyed through the two lists before owned() is cleared, which frees what they
// point to. References returned by Show end here.
void MessageTip::Dispose() {
    for (MessageTip* m : _hidden()) m->DestroyBox();
    for (MessageTip* m : _showed()) m->DestroyBox();
    _hidden().clear();
    _showed().clear();
    owned().clear();
}
