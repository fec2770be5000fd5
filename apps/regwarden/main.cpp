// Regwarden.exe /c STAMP: registers a component. Our components are built into the programs, so that
// comes down to checking the stamp. It runs several times at every start, which is why it uses no Qt.

#include <cstdio>
#include <cstring>

namespace {

enum ExitCode { Registered = 0, BadStamp = 1, BadUsage = 2 };

bool isStamp(const char* path) {
    std::FILE* file = std::fopen(path, "r");
    if (!file)
        return false;
    int length = 0;
    const int result =
        std::fscanf(file, " [Version] FileVersion=%*u.%*u.%*u.%*u ProductVersion=%*u.%*u.%*u.%*u%n", &length);
    std::fclose(file);
    return result != EOF && length > 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 || std::strcmp(argv[1], "/c") != 0) {
        std::fputs("Usage: Regwarden.exe /c STAMP\n", stderr);
        return BadUsage;
    }
    if (!isStamp(argv[2])) {
        std::fprintf(stderr, "%s is not a component's stamp.\n", argv[2]);
        return BadStamp;
    }
    return Registered;
}
