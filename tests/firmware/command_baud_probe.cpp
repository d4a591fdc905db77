// A small program that carries the command baud rate record as Travik does. Without arguments
// it prints the rate it was started with; "set RATE" writes that rate into its own executable
// and starts it afresh, which then prints the new rate.
#include "core/firmware/command_baud_record.h"
#include "platform/embedded_command_baud.h"
#include "platform/executable_rewrite.h"
#include "platform/module_info.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    using namespace travik;
    if (argc == 3 && std::string_view(argv[1]) == "set") {
        const std::string self = executablePath();
        const auto written =
            writeCommandBaudRecord(self, firmware::EncodeCommandBaudRate(std::atoi(argv[2])), 1033);
        if (!written) {
            std::fprintf(stderr, "%s\n", written.error().c_str());
            return 1;
        }
        std::fprintf(stderr, "%s\n", restartExecutable(self, 1033).c_str());
        return 2;
    }
    std::printf("%s\n", firmware::DecodeCommandBaudRate(embeddedCommandBaudRecord()).c_str());
    return 0;
}
