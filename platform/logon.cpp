/*
 * Gets the logon name of the effective user from the password database, or the test name when one
 * is set. It copies the name out under the Windows rules: a name of four characters needs a size
 * of 5.
 */
#include "platform/logon.h"

#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace platform {
namespace {

std::optional<QByteArray>& testName()
{
    static std::optional<QByteArray> name;
    return name;
}

QByteArray systemName()
{
    // sysconf gives -1 when it has no limit to suggest, so 16384 is used instead.
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(suggested > 0 ? suggested : 16384));
    passwd entry{};
    passwd* found = nullptr;
    for (;;) {
        const int rc = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found);
        // ERANGE means the buffer was too small. It doubles from 16384 up to 1 MiB; past that the
        // call gives an empty name.
        if (rc == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // With no entry or no name, the empty result makes getUserNameA return false.
        if (rc != 0 || !found || !found->pw_name)
            return {};
        return QByteArray(found->pw_name);
    }
}

} // namespace

void setLogonNameForTest(std::optional<QByteArray> name)
{
    testName() = std::move(name);
}

bool getUserNameA(char* buffer, quint32* size)
{
    if (!size)
        return false;
    const QByteArray name = testName() ? *testName() : systemName();
    if (name.isEmpty())
        return false;
    const quint32 needed = quint32(name.size()) + 1;
    // A null buffer also just reports the size needed.
    if (!buffer || *size < needed) {
        *size = needed;
        return false;
    }
    std::memcpy(buffer, name.constData(), size_t(name.size()));
    buffer[name.size()] = '\0';
    *size = needed;
    return true;
}

} // namespace platform
