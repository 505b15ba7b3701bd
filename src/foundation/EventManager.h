#pragma once
// The string-keyed event bus and its message bag.
//
// Handlers are compared by identity: an EventHandler is a shared callable, and removing one
// removes the first entry that is the same handler (a copy of it counts as the same). Keep the
// handler returned by AddListener to remove it later. Dispatch walks the key's list by position,
// re-reading its length after every call: a handler that removes itself makes the next one be
// skipped in that dispatch, a handler added during a dispatch is called in it.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Log.h"

template <class P>
class EventHandler {
  public:
    using Fn = std::function<void(P*)>;

    EventHandler() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, EventHandler>>>
    EventHandler(F&& f) : _fn(std::make_shared<Fn>(std::forward<F>(f))) {}

    explicit operator bool() const { return _fn && *_fn; }
    void operator()(P* p) const {
        if (*this) (*_fn)(p);
    }
    bool operator==(const EventHandler& o) const { return _fn == o._fn; }

  private:
    std::shared_ptr<Fn> _fn;
};

template <class T, class P, class X>
class EventBase {
  public:
    using Handler = EventHandler<P>;

    // One bus per thread.
    static T& Instance() {
        thread_local std::unique_ptr<T> instance;
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }

    void AddEventListener(const X& key, const Handler& handle) {
        auto it = dic.find(key);
        if (it != dic.end()) {
            it->second->push_back(handle);
        } else {
            dic.emplace(key, std::make_shared<std::vector<Handler>>(1, handle));
        }
    }

    void RemoveEventListener(const X& key, const Handler& handle) {
        auto it = dic.find(key);
        if (it == dic.end()) return;
        auto& list = *it->second;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == handle) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        if (list.empty()) dic.erase(it);
    }

    void RemoveAllEventListener() { dic.clear(); }

    void Dispatch(const X& key, P* p) {
        auto it = dic.find(key);
        if (it == dic.end() || it->second->empty()) return;
        // The list stays alive for this dispatch even when its key is removed meanwhile.
        std::shared_ptr<std::vector<Handler>> list = it->second;
        for (size_t i = 0; i < list->size(); ++i) {
            Handler h = (*list)[i];  // the call may change the list
            if (h) h(p);
        }
    }
    void Dispatch(const X& key) { Dispatch(key, nullptr); }

    size_t ListenerCount(const X& key) const {
        auto it = dic.find(key);
        return it == dic.end() ? 0 : it->second->size();
    }

  protected:
    std::unordered_map<X, std::shared_ptr<std::vector<Handler>>> dic;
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
    using Handler = EventHandler<EventMsg>;

    // Returns the handler, which is what RemoveListener takes.
    static Handler AddListener(const std::string& key, Handler action) {
        Instance().AddEventListener(key, action);
        return action;
    }
    static void RemoveListener(const std::string& key, const Handler& action) {
        Instance().RemoveEventListener(key, action);
    }
    static void RemoveAllListener() { Instance().RemoveAllEventListener(); }

    static void SendMessage(const std::string& key, EventMsg* msg = nullptr) {
        Instance().Dispatch(key, msg);
    }
    static void SendMessage(int key, EventMsg* msg = nullptr) {
        Instance().Dispatch(std::to_string(key), msg);
    }
};
