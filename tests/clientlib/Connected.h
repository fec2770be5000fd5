#pragma once

#include "clientlib/PasswordEncoder.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/SessionContext.h"
#include "support/ScriptedTransport.h"
#include "support/Testing.h"
#include "support/library/TestLibrary.h"

/// A program that is connected to the sample library.
struct Connected : testing::Test {
    Connected() {
        session.Initialize({"Media", "Quorvel Media Scheduling"}, {});
        request.setTransport(script);
        EXPECT_FALSE(script->open());
    }

    /// Signs on as the operator and, unless told otherwise, chooses the desk at the media centre.
    Status signOn(const QString& operatorId, const QString& password = kSamplePassword,
                  const QString& desk = "MEDIA") {
        session.signOn(operatorId);
        const Status status =
            request.Send("LOGIN", {{"OI", operatorId}, {"PW", PasswordEncoder::Encode(password)}});
        if (status != Status::Ok || desk.isEmpty())
            return status;
        return request.Send("SLL", {{"LOC", library.location(desk)}});
    }

    TestLibrary library;
    server::EmbeddedTransport server{library.path()};
    std::shared_ptr<ScriptedTransport> script = std::make_shared<ScriptedTransport>(&server);
    SessionContext session;
    ServerRequest request;
};
