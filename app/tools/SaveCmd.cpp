// `save [DIR]`: prints the stored save record as JSON (changes nothing on disk).
#include <cstdio>
#include <string>

#include "ToolCommand.h"
#include "platform/SaveStore.h"
#include "player/SaveData.h"

namespace {

int RunSave(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: thornvale-tool save [DIR]\n");
        return 2;
    }
    tv::FileSaveStore store(args.empty() ? tv::FileSaveStore::DefaultDir()
                                         : std::filesystem::path(args[0]));
    std::string text;
    const auto status = store.Inspect(SaveData::SAVE_LBL, [&text](const std::string& stored) {
        SaveData record;
        SaveData::Decode(stored, record);
        text = SaveData::Encode(record);
    });
    const std::string where = store.RecordPath(SaveData::SAVE_LBL).string();
    switch (status) {
        case tv::SaveStore::ReadStatus::Ok:
            break;
        case tv::SaveStore::ReadStatus::FromBackup:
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

ToolCommand::Registrar saveCmd("save", "save [DIR]   prints the stored save record as JSON",
                               RunSave);

}  // namespace
