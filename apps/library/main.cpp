// quorvel-library: creates a library, brings in the data that other modules own, checks and restores it,
// and serves it to desks on other computers.

#include "server/import/Import.h"
#include "server/sample/Sample.h"
#include "server/service/Certificate.h"
#include "server/service/Serve.h"
#include "server/store/LibraryFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <iostream>

namespace {

constexpr int kUsageError = 2;
constexpr auto kUsage = R"(Usage: quorvel-library COMMAND

  import DIR       create the library, or update it, from the CSV files in DIR
  sample           create the sample library
  path             print where the library lies
  check            look through the whole library for damage
  restore BACKUP   put the backup in the library's place; no program may be using the library
  serve [--listen HOST:PORT] [--certificate FILE --key FILE] [--plain] [--settings FILE]
                   serve the library to desks on other computers until SIGTERM
  make-certificate DIR [NAME...]
                   write DIR/server.pem and DIR/server.key, self-signed for the host names and
                   addresses given (else localhost and 127.0.0.1), and print its SHA-256 fingerprint

The library is the file that QUORVEL_LIBRARY names, else one in your data folder.
)";

void say(const QString& line) {
    std::cout << line.toStdString() << '\n';
}

void import(const QString& library, const QString& folder) {
    const auto load = [&](server::Store& db) { server::importFolder(db, folder); };
    if (QFileInfo::exists(library)) {
        load(*server::openLibrary(library));
        say("Updated " + library);
    } else {
        server::createLibrary(library, load);
        say("Created " + library);
    }
}

int check(const QString& library) {
    const QStringList found = server::checkLibrary(library);
    if (found.isEmpty()) {
        say("The library " + library + " is sound.");
        return EXIT_SUCCESS;
    }
    for (const QString& problem : found)
        std::cerr << problem.toStdString() << '\n';
    std::cerr << "The library " << library.toStdString()
              << " is damaged. Restore the latest backup with \"quorvel-library restore BACKUP\".\n";
    return EXIT_FAILURE;
}

int run(const QStringList& arguments) {
    const QString library = server::libraryPath();
    if (arguments.size() == 2 && arguments[0] == "import") {
        import(library, arguments[1]);
    } else if (arguments == QStringList{"sample"}) {
        server::createSampleLibrary(library, QCoreApplication::applicationDirPath() + "/sample-library");
        say("Created the sample library " + library);
    } else if (!arguments.isEmpty() && arguments[0] == "serve") {
        return server::serve(arguments.mid(1));
    } else if (arguments.size() >= 2 && arguments[0] == "make-certificate") {
        const server::MadeCertificate made = server::makeCertificate(arguments[1], arguments.mid(2));
        say("Wrote " + made.certificateFile + " and " + made.keyFile);
        say("SHA-256 fingerprint: " + made.fingerprint);
    } else if (arguments == QStringList{"path"}) {
        say(library);
    } else if (arguments == QStringList{"check"}) {
        return check(library);
    } else if (arguments.size() == 2 && arguments[0] == "restore") {
        server::restoreLibrary(library, arguments[1]);
        say("Restored " + library + " from " + arguments[1]);
    } else if (arguments == QStringList{"--help"}) {
        std::cout << kUsage;
    } else {
        std::cerr << kUsage;
        return kUsageError;
    }
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    try {
        return run(QCoreApplication::arguments().mid(1));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
