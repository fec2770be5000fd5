// Run by the build: makes the sample library that tests copy, for the tests' clock.

#include "server/sample/Sample.h"
#include "support/library/TestLibrary.h"

#include <QFile>

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Usage: make-test-library FILE CSV-FOLDER\n";
        return EXIT_FAILURE;
    }
    try {
        setLibraryNow(testNow());
        QFile::remove(argv[1]);
        server::createSampleLibrary(argv[1], argv[2], server::HashCost::CheapForTests);
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
