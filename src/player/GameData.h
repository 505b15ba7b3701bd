#pragma once
// The generic record base: one instance per thread, load with fallback, whole-record save through
// the save store. T lists its stored fields with VisitFields (platform/JsonRows.h).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/JsonRows.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"

namespace gamedata {

// Copies every stored field of one record into another of the same type.
struct FieldPtrs {
    std::vector<void*> ptrs;
    template <class F>
    void operator()(const char*, F& f) {
        ptrs.push_back(&f);
    }
};
struct FieldMove {
    const std::vector<void*>& from;
    size_t i = 0;
    template <class F>
    void operator()(const char*, F& f) {
        f = std::move(*static_cast<F*>(from[i++]));
    }
};

template <class T>
void CopyFields(T& from, T& to) {
    FieldPtrs src;
    from.VisitFields(src);
    FieldMove dst{src.ptrs};
    to.VisitFields(dst);
}

}  // namespace gamedata

template <class T>
class GameData {
  public:
    static inline const std::string SAVE_LBL = "save";

    virtual ~GameData() = default;

    static T& Ins() {
        auto& slot = Slot();
        if (!slot) slot = std::make_unique<T>();
        return *slot;
    }
    static void Dispose() { Slot().reset(); }

    // Fills the instance from the stored record; creates and writes a new one when none can be
    // read.
    virtual void Load() {
        tv::Log::Info("In Load");
        T& self = static_cast<T&>(*this);
        const auto status =
            tv::SaveStore::Current().Read(SAVE_LBL, [&self](const std::string& text) {
                T loaded;
                Decode(text, loaded);
                gamedata::CopyFields(loaded, self);
            });
        if (status == tv::SaveStore::ReadStatus::Missing ||
            status == tv::SaveStore::ReadStatus::Unreadable) {
            tv::Log::Info("In-Load-Save");
            OnCreateData();
            Save();
        }
    }

    // Writes the whole record under SAVE_LBL; a failed write throws.
    virtual void Save() {
        tv::SaveStore::Current().Write(SAVE_LBL, Encode(static_cast<T&>(*this)));
    }

    virtual void OnCreateData() {}

    // The stored text of a record and back. Decode throws on text that is not a record.
    static std::string Encode(const T& record) { return tv::WriteObject(record).dump(2); }
    static void Decode(const std::string& text, T& record) {
        tv::ReadJson(text, record, "save record");
    }

  private:
    static std::unique_ptr<T>& Slot() {
        thread_local std::unique_ptr<T> ins;
        return ins;
    }
};
