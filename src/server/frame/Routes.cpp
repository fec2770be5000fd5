#include "server/frame/Routes.h"

namespace server {

void Routes::signOn(std::string_view code, Handler handler) {
    add(code, {Route::Kind::SignOn, kAnyOperator, std::move(handler)});
}

void Routes::account(std::string_view code, Route::Kind kind, Handler handler) {
    add(code, {kind, kAnyOperator, std::move(handler), true});
}

void Routes::signature(std::string_view code, Handler handler) {
    add(code, {Route::Kind::Signature, kAnyOperator, std::move(handler)});
}

void Routes::read(std::string_view code, Handler handler) {
    read(code, kAnyOperator, std::move(handler));
}

void Routes::read(std::string_view code, Rights anyOf, Handler handler) {
    add(code, {Route::Kind::Read, anyOf, std::move(handler)});
}

void Routes::write(std::string_view code, Rights anyOf, Handler handler, std::function<bool(Call&)> asking) {
    add(code, {Route::Kind::Write, anyOf, std::move(handler), false, std::move(asking)});
}

void Routes::writeInTurns(std::string_view code, Rights anyOf, Handler handler) {
    add(code, {Route::Kind::Turns, anyOf, std::move(handler)});
}

void Routes::add(std::string_view code, Route route) {
    if (!m_table.emplace(code, std::move(route)).second)
        throw std::logic_error("two handlers for " + std::string(code));
}

} // namespace server
