// Writes the seed corpus of fuzz_document_open into the folder given: every document fixture, each
// with the box-answer bytes 0x00 (No to all) and 0x55 (Yes to all) in front.
#include "support/DocumentFixtures.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    for (const vkt_test::NamedFixture& fixture : vkt_test::DocumentFixtures()) {
        for (const std::uint8_t answers : {std::uint8_t{0x00}, std::uint8_t{0x55}}) {
            vkt_test::Bytes bytes{answers};
            bytes.insert(bytes.end(), fixture.bytes.begin(), fixture.bytes.end());
            char suffix[8];
            std::snprintf(suffix, sizeof suffix, "-%02x", answers);
            if (!vkt_test::WriteFile(std::string(argv[1]) + "/" + fixture.name + suffix, bytes)) {
                return 1;
            }
        }
    }
    return 0;
}
