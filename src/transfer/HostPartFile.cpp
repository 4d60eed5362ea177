/*
 * Passes reads and writes of the player's part to the host store and turns the fault it reports
 * into a message through failureReason.
 */
#include "transfer/HostPartFile.h"

#include "host/HostStore.h"
#include "transfer/FailureReason.h"
#include "transfer/TransferTexts.h"

namespace tidemew::transfer {

bool HostPartFile::read(const std::string& path, save::HostPart& part, std::string& error) {
    eng::StoreFileFault why;
    if (host::HostStore::readPlayerPart(path, part, why)) return true;
    error = say({"无法读取罐头、成就和排行榜的存档：%1", "cannot read the host's store: %1"},
                {failureReason(path, why.code, why.systemError)});
    return false;
}

bool HostPartFile::writeNew(const std::string& oldPath, const save::HostPart& part,
                            const std::string& newPath, mode_t mode, std::string& error) {
    eng::StoreFileFault why;
    // Receives from the store the path the fault concerns, since two paths are involved and the
    // message must name the right one.
    std::string file;
    if (host::HostStore::writeWithPlayerPart(oldPath, part, newPath, mode, why, file)) return true;
    // A damaged old file that left nothing to write to says nothing more.
    error = why.code == 0 && why.systemError == 0 ? std::string()
                                                  : failureReason(file, why.code, why.systemError);
    // The error can be empty here, so callers must go by the return value.
    return false;
}

}  // namespace tidemew::transfer
