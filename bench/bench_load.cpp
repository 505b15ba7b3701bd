// Loading a stored record up to the store's size cap in its worst shapes: many members (known and
// unknown), long strings, nesting up to the allowed depth, many small lists; and a design table of
// many rows. Each case decodes a text just under the cap; the time per iteration is one load.
#include <benchmark/benchmark.h>

#include <string>

#include "config/CardCfg.h"
#include "platform/JsonRows.h"
#include "platform/SaveStore.h"
#include "player/SaveData.h"

namespace {

constexpr size_t kCap = tv::SaveStore::kMaxRecordBytes;

// `head` + pieces from `piece(i)` joined by ",", + `tail`, as long as it stays under the cap.
template <class F>
std::string Fill(const std::string& head, F piece, const std::string& tail) {
    std::string s = head;
    for (size_t i = 0;; ++i) {
        const std::string p = piece(i);
        if (s.size() + p.size() + 1 + tail.size() > kCap) break;
        if (i) s += ',';
        s += p;
    }
    return s + tail;
}

std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

std::string Shape(int which) {
    switch (which) {
        case 0:  // a map field with many members
            return Fill(
                "{\"endlessRec\": {",
                [](size_t i) { return "\"" + std::to_string(i) + "\":" + std::to_string(i); },
                "}}");
        case 1:  // many members that the record does not know, at the top
            return Fill(
                "{", [](size_t i) { return "\"m" + std::to_string(i) + "\":0"; }, "}");
        case 2:  // one long string
            return "{\"saveTime\": \"" + std::string(kCap - 20, 'x') + "\"}";
        case 3:  // lists nested as deep as allowed, again and again
            return Fill(
                "{\"junk\": [", [](size_t) { return Nested(tv::kMaxJsonDepth - 2); }, "]}");
        case 4:  // many small lists in a field of lists
            return Fill(
                "{\"curFdCrd\": [", [](size_t i) { return "[" + std::to_string(i) + ",1]"; }, "]}");
        default:  // many short strings as member names of one object, long names
            return Fill(
                "{\"junk\": {",
                [](size_t i) { return "\"" + std::to_string(i) + std::string(200, 'k') + "\":1"; },
                "}}");
    }
}

const char* kNames[] = {"map members", "unknown members", "long string",
                        "deep lists",  "small lists",     "long names"};

void BM_LoadSaveRecord(benchmark::State& state) {
    const std::string text = Shape(static_cast<int>(state.range(0)));
    state.SetLabel(std::string(kNames[state.range(0)]) + ", " + std::to_string(text.size()) +
                   " bytes");
    for (auto _ : state) {
        SaveData rec;
        try {
            SaveData::Decode(text, rec);
        } catch (const std::exception&) {
            // A shape the record refuses still has to be read through to be refused.
        }
        benchmark::DoNotOptimize(rec);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadSaveRecord)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Writing a record with as many map members as the cap lets in.
void BM_WriteSaveRecord(benchmark::State& state) {
    SaveData rec;
    for (int i = 1; i <= 1'000'000; ++i) rec.endlessRec[i] = i % 50;
    size_t size = 0;
    for (auto _ : state) {
        const std::string text = SaveData::Encode(rec);
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel("1000000 map members, " + std::to_string(size) + " bytes");
}
BENCHMARK(BM_WriteSaveRecord)->Unit(benchmark::kMillisecond);

// A food card table of that size: many rows of every field.
void BM_LoadTableRows(benchmark::State& state) {
    const std::string text = Fill(
        "[",
        [](size_t i) {
            return "{\"Id\":" + std::to_string(i + 1) +
                   ",\"Name\":\"卡片\",\"foodAdd\":2,\"effectType\":1,\"effTarget\":\"3|4\","
                   "\"effNum\":2,\"starNum\":1,\"probility\":0.05,\"talProbility\":0.1,"
                   "\"Tip\":\"{0}\",\"colorTip\":\"0\",\"icoName\":\"x\"}";
        },
        "]");
    state.SetLabel(std::to_string(text.size()) + " bytes");
    for (auto _ : state) {
        auto rows = tv::ParseRows<FoodCardCfg>(text, "FoodCard");
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadTableRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
