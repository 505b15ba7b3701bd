#pragma once
// An awaitable message box (not a panel): it wraps one box object made from a template and
// reports that it is not finished while it is visible. Boxes are reused: a closed one waits in the
// hidden list for the next Show. No screen of the game uses it.
//
// Box template paths: "Title", "Content/Text", "Buttons/Ok/Text", "Buttons/No/Text" (labels),
// "Buttons/Ok" and "Buttons/No" (buttons).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/SceneObject.h"

namespace tv {
class Text;
}

class MessageTip {
  public:
    enum class EventId : int { Ok = 0, No = 1 };

    // The box template; nothing in the game assigns it. Show without one throws.
    static inline const tv::SceneObject* msgBoxTemplate = nullptr;

    // The first hidden box filled anew, else a new one (cloned under "Canvas", or as a root).
    static MessageTip& Show(const std::string& title, const std::string& content,
                            const std::string& ok, const std::string& no);
    // Hides every shown box.
    static void CloseAll();
    // Destroys every box, hidden ones first, and empties both lists.
    static void Dispose();
    static const std::vector<MessageTip*>& showed() { return _showed(); }
    static const std::vector<MessageTip*>& hidden() { return _hidden(); }

    // 0 (Ok) or 1 (No); any other id throws std::out_of_range naming "id". Closes the box, sets
    // isOk and runs onComplete once.
    void HandleEvent(int id);
    bool isOk() const { return _isOk; }
    std::function<void(EventId)> onComplete;
    tv::SceneObject* box() const { return _box.get(); }

    // The waiting routine: true while the box is visible.
    bool MoveNext() const { return _visible; }
    const void* Current() const { return nullptr; }
    void Reset() {}

    ~MessageTip();

  private:
    MessageTip() = default;
    void Create(const std::string& title);
    void Init(const std::string& title, const std::string& content, const std::string& ok,
              const std::string& no);
    void Close();
    void DestroyBox();

    static std::vector<MessageTip*>& _showed();
    static std::vector<MessageTip*>& _hidden();
    static std::vector<std::unique_ptr<MessageTip>>& owned();

    tv::Text* _title = nullptr;
    tv::Text* _content = nullptr;
    tv::Text* _textOk = nullptr;
    tv::Text* _textNo = nullptr;
    bool _visible = false;
    bool _isOk = false;
    tv::Weak<tv::SceneObject> _box;
};
