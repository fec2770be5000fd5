// A desk program whose connection to the library server ends after its application, as a desk's does
// that ends by returning from its main: the program's statics end last.

#include "clientlib/remote/RemoteTransport.h"

#include <QCoreApplication>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 2)
        return EXIT_FAILURE;
    std::unique_ptr<RemoteTransport> desk;
    bool connected = false;
    {
        const QCoreApplication application(argc, argv);
        ServerAddress address;
        readHostAndPort(QString::fromLocal8Bit(argv[1]), address);
        desk = std::make_unique<RemoteTransport>(address,
                                                 RemoteTransport::Timing{.connect = std::chrono::seconds(2)});
        connected = !desk->open();
    }
    desk.reset();
    // Nothing listens there: the first connection fails, as at a desk whose server is not there.
    return connected ? EXIT_FAILURE : EXIT_SUCCESS;
}
