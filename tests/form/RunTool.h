#pragma once
// RunTool(program, args, out, err): runs `program` with `args` (each passed as
// one argument, spaces and quotes included), its standard output and error going
// to the files `out` and `err`, waits for it and returns its exit code, or -1
// when it did not exit normally. One implementation per platform, chosen by the build.

#include <filesystem>
#include <string>
#include <vector>

namespace zimbalo::test {

int RunTool(const std::string& program, const std::vector<std::string>& args,
            const std::filesystem::path& out, const std::filesystem::path& err);

} // namespace zimbalo::test
