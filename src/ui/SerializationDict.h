#pragma once
// A map that a view template can store: the map itself (in insertion order) and its stored form,
// two parallel arrays that a template gives and the map is rebuilt from.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/OrderedMap.h"
#include "ui/SpriteInfo.h"
#include "ui/TemplateEvent.h"

template <class K, class V>
class SerializationDict : public tv::OrderedMap<K, V> {
  public:
    // Absent until a template gives them or Serialize makes them.
    std::optional<std::vector<K>> serializationKeys;
    std::optional<std::vector<V>> serializationValues;

    // Both arrays from the map's entries, in the map's order.
    void Serialize() {
        serializationKeys.emplace();
        serializationValues.emplace();
        for (const auto& [k, v] : *this) {
            serializationKeys->push_back(k);
            serializationValues->push_back(v);
        }
    }
    // The map from the first min(keys, values) pairs; a repeated key keeps the later value.
    void Deserialize() {
        if (!serializationValues) return;
        this->clear();
        const size_t nk = serializationKeys ? serializationKeys->size() : 0;
        const size_t n = std::min(nk, serializationValues->size());
        for (size_t i = 0; i < n; ++i)
            this->insert_or_assign((*serializationKeys)[i], (*serializationValues)[i]);
    }
    // Each key becomes GetKey(value) at the same index.
    void SetSerializationKeys(const std::function<K(const V&)>& GetKey) {
        if (!serializationValues) return;
        if (!serializationKeys) serializationKeys.emplace();
        if (serializationKeys->size() != serializationValues->size())
            serializationKeys->resize(serializationValues->size());
        for (size_t i = 0; i < serializationValues->size(); ++i)
            (*serializationKeys)[i] = GetKey((*serializationValues)[i]);
    }
    // A key array as long as the value array, keeping the leading keys that fit.
    void SyncSerializationKeysAndValues() {
        if (!serializationValues) return;
        const size_t nk = serializationKeys ? serializationKeys->size() : 0;
        if (serializationKeys && nk == serializationValues->size()) return;
        std::vector<K> keys(serializationValues->size());
        for (size_t i = 0; i < std::min(nk, keys.size()); ++i) keys[i] = (*serializationKeys)[i];
        serializationKeys = std::move(keys);
    }
};

// Name to picture.
class SerializationSpriteDict : public SerializationDict<std::string, Sprite> {};
// Name to event.
class SerializationEventDict : public SerializationDict<std::string, TemplateEvent> {};
