#pragma once

#include "clientlib/ServerRequest.h"
#include "core/View.h"
#include "support/ScriptedTransport.h"
#include "support/Testing.h"
#include "support/library/TestLibrary.h"
#include "support/media/StandIns.h"

/// A private sample library behind `gRequest`, and the core as it is when the program starts.
class LibraryTest : public testing::Test {
protected:
    LibraryTest();
    ~LibraryTest() override;

    /// Stores a preference's text, for the next ApplyPreferences.
    static void storePreference(const QString& name, const QString& text);
    /// Stores it and applies the preferences.
    static void setPreference(const QString& name, const QString& text);

    TestLibrary library;
    server::EmbeddedTransport libraryServer{library.path()};
    /// Records every request, and lets a test answer in the server's place.
    ScriptedTransport wire{&libraryServer};
    Calls calls;
};

/// Media with `admin` logged in at the Media Center and the default preferences. The main window and every
/// window of `gWiring` are stand-ins; a test wires in the real ones that it is about.
class MediaTest : public LibraryTest {
protected:
    MediaTest();
    ~MediaTest() override;

    /// Logs another operator in, without the dialogs. The views are destroyed.
    void logIn(const QString& operatorId, const QString& desk = "MEDIA");
    /// Leaves the client with exactly these privileges, such as {"BKV", "BKCHA"}. The server's stay.
    static void grantOnly(std::initializer_list<Tag> privileges);

    /// Shows a view of this class in the main window.
    template <typename Kind>
    Kind& show(ViewNumber number, auto... arguments) {
        wireView<Kind>(number, arguments...);
        frame.showView(number);
        return dynamic_cast<Kind&>(frame.view(number));
    }

    RecordingMainWindow frame;
};

/// The answer to "SLL" that grants exactly these privileges.
Reply privilegesReply(std::span<const Tag> privileges);
