// Prints the libsodium password hash (crypto_pwhash_str) of a password, for a user row of the
// store. The password is typed at a prompt that does not echo it, or read from standard input
// (quelbor-hash-password < file); it is never taken from the command line or an echo in the
// shell, where other users of the machine or the shell's history could see it.
#include <sodium.h>

#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

// One line of standard input; on a terminal, prompted for and not echoed.
bool readPassword(std::string& password)
{
    if (!isatty(STDIN_FILENO))
        return bool(std::getline(std::cin, password));
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0)
        return false;
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    quiet.c_lflag |= ECHONL;
    std::cerr << "Mot de passe : " << std::flush;
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) != 0)
        return false;
    const bool read = bool(std::getline(std::cin, password));
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    return read;
}

} // namespace

int main()
{
    if (sodium_init() < 0) {
        std::cerr << "libsodium cannot be initialised\n";
        return 1;
    }
    std::string password;
    const bool read = readPassword(password);
    // A file written on Windows ends its line with CR LF.
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    if (!read || password.empty()) {
        std::cerr << "usage: quelbor-hash-password (type the password at the prompt)\n"
                     "       quelbor-hash-password < file-holding-the-password\n";
        return 2;
    }
    char hash[crypto_pwhash_STRBYTES];
    const int made =
        crypto_pwhash_str(hash, password.data(), password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(password.data(), password.size());
    if (made != 0) {
        std::cerr << "not enough memory to hash the password\n";
        return 1;
    }
    std::puts(hash);
    return 0;
}
