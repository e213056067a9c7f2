// Writes the seed corpus of fuzz_edit_sequence into the folder given: for each editing fixture, one
// input per operation with middling arguments, and one compound edit.
#include "support/EditFixtures.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::size_t nFixtures = vkt_test::EditFixtures().size();
    for (std::size_t f = 0; f < nFixtures; ++f) {
        for (int op = 0; op < 16; ++op) {
            vkt_test::Bytes bytes{static_cast<std::uint8_t>(f), static_cast<std::uint8_t>(op)};
            for (int i = 0; i < 12; ++i) {
                bytes.push_back(static_cast<std::uint8_t>(1 + i * 37 + op));
            }
            const std::string path =
                std::string(argv[1]) + "/f" + std::to_string(f) + "-op" + std::to_string(op);
            if (!vkt_test::WriteFile(path, bytes)) {
                return 1;
            }
        }
    }
    return 0;
}
