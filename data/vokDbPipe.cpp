#include "data/vokDbPipe.h"

#include "data/vokDbPipeInternal.h"
#include "platform/MessageBox.h"
#include "platform/NamedPipe.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <string_view>

namespace {

std::atomic<int> s_busyWaitForTesting { 0 };

void appendEscaped(vokString* text, const vokString& value)
{
    for (int index = 0; index < value.length(); ++index) {
        char16_t character = value.charAt(index);
        switch (character) {
        case u'&':
            *text += u"&amp;";
            break;
        case u'<':
            *text += u"&lt;";
            break;
        case u'>':
            *text += u"&gt;";
            break;
        default:
            *text += character;
        }
    }
}

vokString unescaped(const vokString& value)
{
    struct Entity {
        std::u16string_view text;
        char16_t character;
    };
    static constexpr Entity kEntities[] = { { u"&lt;", u'<' }, { u"&gt;", u'>' }, { u"&amp;", u'&' } };
    std::u16string_view source(value.getBuffer(), static_cast<std::size_t>(value.length()));
    vokString result;
    std::size_t index = 0;
    while (index < source.size()) {
        bool replaced = false;
        for (const Entity& entity : kEntities) {
            if (source.substr(index, entity.text.size()) == entity.text) {
                result += entity.character;
                index += entity.text.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            result += source[index++];
    }
    return result;
}

// The box has only OK: its answer tells nothing.
void showExchangeMessage(const vokString& serverAddress, const char16_t* caption)
{
    plat::MessageBoxW(nullptr, serverAddress.getBuffer(), caption, plat::MB_OK);
}

// Whether the last `received` bytes of the reply hold its NUL character (at an even offset).
bool endsWithNul(const std::vector<std::uint8_t>& reply, std::size_t received)
{
    std::size_t start = (reply.size() - received) & ~std::size_t { 1 };
    for (std::size_t index = start; index + 1 < reply.size(); index += 2) {
        if (reply[index] == 0 && reply[index + 1] == 0)
            return true;
    }
    return false;
}

// The reply's bytes as UTF-16LE text, up to the first NUL character; an odd last byte is dropped.
vokString replyText(const std::vector<std::uint8_t>& bytes)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t index = 0; index + 1 < bytes.size(); index += 2) {
        auto character = static_cast<char16_t>(bytes[index] | (bytes[index + 1] << 8));
        if (character == 0)
            break;
        text += character;
    }
    return vokString(text.c_str());
}

// A number of a reply (an id, a count, a size, a row): decimal digits within the int range,
// blanks around them allowed. Any other text is a malformed reply.
bool readReplyNumber(vokString text, int* number)
{
    text.trim();
    if (text.length() == 0 || text.length() > 10)
        return false;
    long long value = 0;
    for (int index = 0; index < text.length(); ++index) {
        char16_t character = text.charAt(index);
        if (character < u'0' || character > u'9')
            return false;
        value = value * 10 + (character - u'0');
    }
    if (value > INT_MAX)
        return false;
    *number = static_cast<int>(value);
    return true;
}

enum class Delivery {
    NotSent, // the pipe could not be opened: the server has not seen the request
    Sent, // the request may have reached the server, whatever the reply
};

// One request on a new connection and its reply (empty after a failure, whose message box has
// been shown). The server closes a connection the client ends; on one the client keeps open the
// reply ends at its NUL character.
Delivery exchange(plat::PipeClient& pipe, const pipeRequest& request, const vokString& serverAddress, plat::PipeSide side,
    vokString* replyOut)
{
    *replyOut = vokString();
    int wait = s_busyWaitForTesting > 0 ? s_busyWaitForTesting.load() : kPipeBusyWaitMilliseconds;
    if (pipe.open(kPipeName, wait) != plat::PipeOpenResult::Opened) {
        showExchangeMessage(serverAddress, u"Error connecting to the db server at IP address:");
        return Delivery::NotSent;
    }

    vokString text;
    buildRequestText(request, &text);
    // The request travels with its terminating NUL.
    std::size_t bytes = (static_cast<std::size_t>(text.length()) + 1) * sizeof(char16_t);
    if (!pipe.writeMessage(text.getBuffer(), bytes, side)) {
        showExchangeMessage(serverAddress, u"Error transmitting request to the db server at IP address:");
        return Delivery::Sent;
    }

    std::vector<std::uint8_t> reply;
    std::vector<std::uint8_t> piece(kPipeReadPieceBytes);
    for (;;) {
        std::size_t received = 0;
        bool more = false;
        if (!pipe.read(piece.data(), piece.size(), &received, &more))
            break;
        if (static_cast<long>(reply.size() + received) > kPipeMaxReplyBytes)
            return Delivery::Sent;
        reply.insert(reply.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(received));
        if (!more || (side == plat::PipeSide::KeepOpen && endsWithNul(reply, received)))
            break;
    }
    *replyOut = replyText(reply);
    return Delivery::Sent;
}
}

pipeRequest::pipeRequest(vokString databasePath)
    : database(databasePath)
{
}

void pipeRequest::addParameter(vokString name, vokString value)
{
    parameters.emplace_back(name, value);
}

int buildRequestText(const pipeRequest& request, vokString* text)
{
    vokString result(u"<request><database>");
    appendEscaped(&result, request.database);
    result += u"</database><command>";
    appendEscaped(&result, request.command);
    result += u"</command><parameters>";
    for (const auto& [name, value] : request.parameters) {
        result += u"<";
        result += name;
        result += u">";
        appendEscaped(&result, value);
        result += u"</";
        result += name;
        result += u">";
    }
    result += u"</parameters></request>";
    *text = result;
    return 1;
}

void setPipeBusyWaitForTesting(int milliseconds)
{
    s_busyWaitForTesting = milliseconds;
}

vokString sendPipeRequest(const pipeRequest& request, const vokString& serverAddress)
{
    plat::PipeClient pipe;
    vokString reply;
    exchange(pipe, request, serverAddress, plat::PipeSide::End, &reply);
    return reply;
}

int getTagValue(const vokString& reply, const vokString& name, vokString* value)
{
    *value = vokString();
    vokString opening = vokString(u"<") + name;
    int start = reply.find(opening.getBuffer(), 0, false);
    if (start < 0)
        return 0;
    int close = reply.find(u">", start + name.length(), true);
    if (close < 0)
        return 0;
    int valueStart = close + 1;
    // The closing tag is the first one after the opening tag: one that comes earlier (a stray
    // or another element's) says nothing about this value.
    vokString closing = vokString(u"</") + name;
    int end = reply.find(closing.getBuffer(), valueStart, false);
    if (end < 0)
        return 0;
    if (end > valueStart)
        *value = unescaped(reply.mid(valueStart, end - valueStart));
    return 1;
}

int getReturnValue(const vokString& reply, vokString* value)
{
    return getTagValue(reply, u"ReturnValue", value);
}

PipeParameter::PipeParameter(const char16_t* parameterName, vokString parameterValue)
    : name(parameterName)
    , value(parameterValue)
{
}

PipeParameter::PipeParameter(const char16_t* parameterName, int parameterValue)
    : name(parameterName)
    , value(parameterValue)
{
}

vokString pipeFlag(int flag)
{
    return flag ? vokString(u"true") : vokString(u"false");
}

PipeReplyValue::PipeReplyValue(const char16_t* replyTag, int* target)
    : tag(replyTag)
    , number(target)
{
}

PipeReplyValue::PipeReplyValue(const char16_t* replyTag, vokString* target, PipeValueNeed valueNeed)
    : tag(replyTag)
    , text(target)
    , need(valueNeed)
{
}

int forwardPipeRequest(const vokString& database, const vokString& serverAddress, const char16_t* command,
    std::initializer_list<PipeParameter> parameters, std::initializer_list<PipeReplyValue> values, vokString* replyOut,
    const vokString& unitId)
{
    pipeRequest request(database);
    request.setCommand(command);
    for (const PipeParameter& parameter : parameters)
        request.addParameter(parameter.name, parameter.value);
    if (unitId.length() > 0)
        request.addParameter(u"UnitID", unitId);
    vokString reply = sendPipeRequest(request, serverAddress);
    if (replyOut)
        *replyOut = reply;

    vokString returnValue;
    if (!getReturnValue(reply, &returnValue) || !returnValue.equals(u"true"))
        return 0;
    std::vector<vokString> found;
    std::vector<int> numbers;
    found.reserve(values.size());
    numbers.reserve(values.size());
    for (const PipeReplyValue& value : values) {
        vokString text;
        if (!getTagValue(reply, value.tag, &text) && value.need == PipeValueNeed::Required)
            return 0;
        int number = 0;
        if (value.number && !readReplyNumber(text, &number))
            return 0;
        found.push_back(text);
        numbers.push_back(number);
    }
    std::size_t index = 0;
    for (const PipeReplyValue& value : values) {
        if (value.number)
            *value.number = numbers[index];
        if (value.text)
            *value.text = found[index];
        ++index;
    }
    return 1;
}

PipeUnit::PipeUnit() = default;

PipeUnit::~PipeUnit() = default;

bool PipeUnit::alive() const
{
    return m_connection && !m_connection->endedByServer();
}

void PipeUnit::abandon()
{
    m_connection.reset();
    m_id = vokString();
    m_transactionId = -1;
}

PipeUnit::Start PipeUnit::begin(const vokString& database, const vokString& serverAddress, int transactionId,
    vokString* reason)
{
    abandon();
    pipeRequest request(database);
    request.setCommand(u"BeginTransaction");
    request.addParameter(u"TransactionID", vokString(transactionId));
    auto connection = std::make_unique<plat::PipeClient>();
    vokString reply;
    if (exchange(*connection, request, serverAddress, plat::PipeSide::KeepOpen, &reply) == Delivery::NotSent
        || reply.length() == 0)
        return Start::Unreached;
    vokString returnValue;
    bool answered = getReturnValue(reply, &returnValue);
    vokString id;
    if (answered && returnValue.equals(u"true") && getTagValue(reply, u"UnitID", &id) && id.length() > 0) {
        m_connection = std::move(connection);
        m_id = id;
        m_transactionId = transactionId;
        return Start::Held;
    }
    // A server that knows units says why it refuses one; any other answer is the one a server
    // gives to a request it does not know.
    if (answered && !returnValue.equals(u"true") && getTagValue(reply, u"Message", reason))
        return Start::Refused;
    return Start::NotKnown;
}

PipeUnit::End PipeUnit::end(const char16_t* command, const vokString& database, const vokString& serverAddress,
    int transactionId, vokString* reason)
{
    if (!alive()) {
        abandon();
        return End::Lost;
    }
    pipeRequest request(database);
    request.setCommand(command);
    request.addParameter(u"TransactionID", vokString(transactionId));
    request.addParameter(u"UnitID", m_id);
    plat::PipeClient pipe;
    vokString reply;
    Delivery delivery = exchange(pipe, request, serverAddress, plat::PipeSide::End, &reply);
    // The unit ends here whatever the answer: a server that still holds it rolls it back when it
    // sees its connection end.
    abandon();
    if (delivery == Delivery::NotSent)
        return End::Unreached;
    vokString returnValue;
    if (!getReturnValue(reply, &returnValue))
        return End::Unknown;
    if (returnValue.equals(u"true"))
        return End::Done;
    getTagValue(reply, u"Message", reason);
    return End::Refused;
}
