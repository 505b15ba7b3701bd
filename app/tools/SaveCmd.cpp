// `save [DIR|FILE]`: prints the stored save record as JSON (changes nothing on disk).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "ToolCommand.h"
#include "platform/FileText.h"
#include "platform/SaveStore.h"
#include "player/SaveData.h"

namespace {

namespace fs = std::filesystem;

// Prints a save record as JSON, either from one named file or from a data folder with its backup.
// RunSave decides which of the two it was given and passes a regular file on to PrintFile. Both
// paths go through AsJson, which decodes the stored text into a fresh SaveData and encodes it
// again, so what is printed is the record as the game's code reads it and not the raw bytes.
// Messages go to stderr, which keeps stdout to the JSON alone.
std::string AsJson(const std::string& stored) {
    SaveData record;
    SaveData::Decode(stored, record);
    return SaveData::Encode(record);
}

// A record file named on the command line: that file and nothing else (no backup).
int PrintFile(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // The size is tested before the file is read, so an oversized file is refused without being
    // loaded into memory. ec also covers a file whose size cannot be had.
    if (ec || size > tv::SaveStore::kMaxRecordBytes) {
        std::fprintf(stderr, "save: %s cannot be read (%s)\n", file.string().c_str(),
                     ec ? ec.message().c_str() : "too large");
        return 1;
    }
    const auto text = tv::ReadFileText(file);
    if (!text) {
        std::fprintf(stderr, "save: %s cannot be read\n", file.string().c_str());
        return 1;
    }
    std::string json;
    try {
        json = AsJson(*text);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "save: %s is not a save record: %s\n", file.string().c_str(),
                     e.what());
        return 1;
    }
    std::printf("%s\n", json.c_str());
    return 0;
}

int RunSave(const ToolArgs& args) {
    const fs::path given =
        args.operands().empty() ? tv::FileSaveStore::DefaultDir() : fs::path(args.operands()[0]);
    std::error_code ec;
    // With an error code this test gives false for a path that does not exist instead of throwing,
    // so such a path is treated as a folder and reported below as having no record.
    if (fs::is_regular_file(given, ec)) return PrintFile(given);
    tv::FileSaveStore store(given);
    std::string text;
    const auto status = store.Inspect(
        SaveData::SAVE_LBL, [&text](const std::string& stored) { text = AsJson(stored); });
    const std::string where = store.RecordPath(SaveData::SAVE_LBL).string();
    switch (status) {
        case tv::SaveStore::ReadStatus::Ok:
            break;
        case tv::SaveStore::ReadStatus::FromBackup:
            // Showing the backup still counts as success: the warning goes to stderr, the JSON
            // follows and the exit code is 0.
            std::fprintf(stderr, "save: %s is missing or unreadable; showing the backup %s\n",
                         where.c_str(), store.BackupPath(SaveData::SAVE_LBL).string().c_str());
            break;
        case tv::SaveStore::ReadStatus::Missing:
            std::fprintf(stderr, "save: no save record at %s\n", where.c_str());
            return 1;
        case tv::SaveStore::ReadStatus::Unreadable:
            std::fprintf(stderr, "save: neither %s nor its backup can be read\n", where.c_str());
            return 1;
    }
    std::printf("%s\n", text.c_str());
    return 0;
}

ToolCommand::Registrar saveCmd({
    .name = "save",
    .summary = "print the stored save record as JSON (read only)",
    .flags = {},
    .operands = "[DIR|FILE]",
    .minOperands = 0,
    .maxOperands = 1,
    .details = "DIR is a data folder (its save.json, else its backup save.bak.json); FILE is a\n"
               "record file itself. Without either: THORNVALE_DATA_DIR, else\n"
               "$XDG_DATA_HOME/thornvale, else ~/.local/share/thornvale.",
    .run = RunSave,
});

}  // namespace
