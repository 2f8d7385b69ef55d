// Prints the libsodium password hash (crypto_pwhash_str) of the password read on standard
// input, for a user row of the store. The password is never taken from the command line,
// where other users of the machine could see it.
#include <sodium.h>

#include <cstdio>
#include <iostream>
#include <string>

int main()
{
    if (sodium_init() < 0) {
        std::cerr << "libsodium cannot be initialised\n";
        return 1;
    }
    std::string password;
    if (!std::getline(std::cin, password) || password.empty()) {
        std::cerr << "usage: quelbor-hash-password < file-holding-the-password\n";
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
