#pragma once
// The string-keyed event bus and its message bag.
//
// Each key holds a listener list: AddListener returns the handle that RemoveListener takes (the
// same callable added twice is two entries, called twice, removed one at a time). A dispatch
// follows the key's list as it changes: a handler removed before its turn is not called, one added
// during the dispatch is, and removing a handler never makes another be skipped. A key's list stays
// once made, so its handles are never reused.
#include <any>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/ActionList.h"
#include "platform/Log.h"

template <class T, class P, class X>
class EventBase {
  public:
    using List = tv::ActionList<P*>;
    using Handler = typename List::Listener;
    using Handle = typename List::Handle;

    // One bus per thread.
    static T& Instance() {
        thread_local std::unique_ptr<T> instance;
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }

    Handle AddEventListener(const X& key, Handler handle) {
        return dic[key].Add(std::move(handle));
    }

    // False when the key has no such handler.
    bool RemoveEventListener(const X& key, Handle handle) {
        auto it = dic.find(key);
        return it != dic.end() && it->second.Remove(handle);
    }

    void RemoveAllEventListener() {
        for (auto& [key, list] : dic) list.Clear();
    }

    // The map's nodes stay put when handlers add keys, so the list outlives the dispatch.
    void Dispatch(const X& key, P* p) {
        auto it = dic.find(key);
        if (it == dic.end()) return;
        it->second.InvokeLive(p);
    }
    void Dispatch(const X& key) { Dispatch(key, nullptr); }

    size_t ListenerCount(const X& key) const {
        auto it = dic.find(key);
        return it == dic.end() ? 0 : it->second.Count();
    }

  protected:
    std::unordered_map<X, List> dic;
};

// A bag of named values sent with an event.
class EventMsg {
  public:
    // The stored value; empty when the key is absent.
    std::any GetData(const std::string& key) const {
        auto it = data.find(key);
        return it == data.end() ? std::any() : it->second;
    }
    // The stored value as V; nullptr when absent or of another type.
    template <class V>
    const V* Get(const std::string& key) const {
        auto it = data.find(key);
        return it == data.end() ? nullptr : std::any_cast<V>(&it->second);
    }
    // Stores the value and returns this message for chaining. A key already present keeps its
    // value: logs an error and returns nullptr.
    template <class V>
    EventMsg* SetData(const std::string& key, V&& value) {
        if (data.count(key)) {
            tv::Log::Error("重复添加消息Key！！");
            return nullptr;
        }
        data.emplace(key, std::any(std::forward<V>(value)));
        return this;
    }

  private:
    std::unordered_map<std::string, std::any> data;
};

class EventManager : public EventBase<EventManager, EventMsg, std::string> {
  public:
    // Returns the handle RemoveListener takes.
    static Handle AddListener(const std::string& key, Handler action) {
        return Instance().AddEventListener(key, std::move(action));
    }
    static bool RemoveListener(const std::string& key, Handle action) {
        return Instance().RemoveEventListener(key, action);
    }
    static void RemoveAllListener() { Instance().RemoveAllEventListener(); }

    static void SendMessage(const std::string& key, EventMsg* msg = nullptr) {
        Instance().Dispatch(key, msg);
    }
    static void SendMessage(int key, EventMsg* msg = nullptr) {
        Instance().Dispatch(std::to_string(key), msg);
    }
};
