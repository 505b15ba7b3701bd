#pragma once
// One input of the save loader: the bytes are the stored record. Loading must end in a record
// (the stored one or a new one), and whatever was loaded must write and read back unchanged.
// Shared by the libFuzzer target and the corpus unit test.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "player/SaveData.h"

namespace tvfuzz {

// Returns true when the stored text was taken, false when a new record was made.
inline bool LoadSaveBytes(const uint8_t* data, size_t size) {
    auto store = std::make_shared<tv::MemorySaveStore>();
    store->Put(SaveData::SAVE_LBL, std::string(reinterpret_cast<const char*>(data), size));
    tv::SaveStore::SetCurrent(store);
    SaveData::Dispose();
    SaveData& rec = SaveData::Ins();
    rec.Load();
    const bool taken = store->keptAside().empty();
    if (!taken && store->writes() != 1) std::abort();  // a new record must have been written
    // What is in memory now writes and reads back unchanged.
    const std::string text = SaveData::Encode(rec);
    SaveData again;
    SaveData::Decode(text, again);
    if (SaveData::Encode(again) != text) std::abort();
    SaveData::Dispose();
    tv::SaveStore::SetCurrent(nullptr);
    return taken;
}

}  // namespace tvfuzz
