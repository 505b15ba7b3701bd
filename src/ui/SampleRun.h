#pragma once
// Where the screens' previews and tests start a sample from, on this thread: a fresh record in a
// save store in memory (the player's own record is not touched) and, for a run, the random
// generators seeded as a run of that seed is.
#include <cstdint>
#include <memory>

class SaveData;
namespace tv {
class SaveStore;
}

namespace sample {

// The tables: this thread's set (the shared one, loaded on first use) and the start cards.
void LoadTables();
// A fresh record, as a new player's, in `store` (none: a new one in memory), now the current one.
SaveData& FreshRecord(std::shared_ptr<tv::SaveStore> store = nullptr);
// The random generators seeded with `seed` and `seed + 1000`, then a fresh record about to play
// level `lvl`.
SaveData& RunRecord(int lvl, uint64_t seed = 7, std::shared_ptr<tv::SaveStore> store = nullptr);

}  // namespace sample
