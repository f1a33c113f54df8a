#include "reports/vokSmtpClient.h"

#include "framework/vokApplication.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kDefaultPort = 25;
constexpr std::size_t kReplySize = 10000;
// A server that accepts the connection and then stops answering ends the conversation after
// this long instead of holding the program.
constexpr plat::DWORD kReceiveTimeout = 30000;

bool holdsLineBreak(const vokString& text)
{
    for (int i = 0; i < text.length(); ++i) {
        if (text.charAt(i) == u'\r' || text.charAt(i) == u'\n')
            return true;
    }
    return false;
}

// The 8-bit text that goes on the wire. A character beyond 8 bits has no byte of its own and goes
// as "?": its low byte alone could be a line break or a period that no check saw.
std::string wireText(const vokString& text)
{
    std::string bytes = text.toNarrow();
    for (int i = 0; i < text.length(); ++i) {
        if (text.charAt(i) > 0xFF)
            bytes[static_cast<std::size_t>(i)] = '?';
    }
    return bytes;
}

// The body as the DATA section carries it: every line ends in CR LF (a line feed alone, and a
// carriage return alone, end a line too), and a line that begins with a period gets one more in
// front, so that no line of the body can end the message early.
std::string transparentBody(const std::string& body)
{
    std::string lines;
    bool lineStart = true;
    for (std::size_t i = 0; i <= body.size(); ++i) {
        if (i == body.size() || body[i] == '\r' || body[i] == '\n') {
            lines += "\r\n";
            lineStart = true;
            if (i < body.size() && body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n')
                ++i;
            continue;
        }
        if (lineStart && body[i] == '.')
            lines += '.';
        lines += body[i];
        lineStart = false;
    }
    return lines;
}

// The three-digit code of a server reply; 0 when the reply is malformed.
int replyCode(const std::string& line)
{
    if (line.size() < 3)
        return 0;
    int code = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return 0;
        code = code * 10 + (line[i] - '0');
    }
    return code;
}

// Reads whole replies: a multi-line reply ("250-...", "250-...", "250 ...") is one reply, and
// bytes after it stay for the next one. A reply that does not come, is cut off, grows past the
// reply size or does not begin with a code counts as a refusal (code 0).
class ReplyReader {
public:
    explicit ReplyReader(plat::SOCKET socket)
        : m_socket(socket)
    {
    }

    int read()
    {
        std::size_t replyBytes = 0;
        for (;;) {
            std::size_t end = m_pending.find('\n');
            if (end == std::string::npos) {
                if (m_pending.size() >= kReplySize || !receive())
                    return 0;
                continue;
            }
            std::string line = m_pending.substr(0, end + 1);
            m_pending.erase(0, end + 1);
            replyBytes += line.size();
            int code = replyCode(line);
            if (code == 0 || replyBytes > kReplySize)
                return 0;
            if (line.size() > 3 && line[3] == '-')
                continue;
            return code;
        }
    }

private:
    bool receive()
    {
        std::string buffer(kReplySize, '\0');
        int received = plat::recv(m_socket, buffer.data(), static_cast<int>(buffer.size()), 0);
        if (received <= 0)
            return false;
        m_pending.append(buffer.data(), static_cast<std::size_t>(received));
        return true;
    }

    plat::SOCKET m_socket;
    std::string m_pending;
};
}

vokSmtpClient::vokSmtpClient()
{
    plat::WSADATA data;
    if (plat::WSAStartup(plat::MAKEWORD(2, 0), &data) == 0)
        m_started = 1;
}

vokSmtpClient::~vokSmtpClient()
{
    disconnect();
    if (m_started)
        plat::WSACleanup();
}

void vokSmtpClient::setAddresses(const vokString& host, const vokString& port, const vokString& account)
{
    m_host = host;
    m_port = port;
    m_account = account;
    std::string narrow = host.toNarrow();
    m_narrowHost.fill(0);
    std::memcpy(m_narrowHost.data(), narrow.data(), std::min(narrow.size(), m_narrowHost.size() - 1));
}

void vokSmtpClient::disconnect()
{
    if (m_socket.valid())
        plat::shutdown(m_socket.get(), plat::SD_BOTH);
    m_socket.reset();
    m_connected = 0;
}

int vokSmtpClient::connect()
{
    if (!m_started)
        return 0;
    disconnect();
    plat::UniqueSocket socket(plat::socket(plat::AF_INET, plat::SOCK_STREAM, 0));
    if (!socket.valid()) {
        vokApplication::showMessage(u"Unable to initialize the windows socket library", u"");
        return 0;
    }
    // A host that does not fit the 255-character copy is refused rather than cut: a shortened
    // name would reach some other server.
    plat::hostent* entry = m_host.length() < static_cast<int>(m_narrowHost.size())
        ? plat::gethostbyname(m_narrowHost.data())
        : nullptr;
    int port = m_port.toInt();
    if (port < 1 || port > 65535)
        port = kDefaultPort;
    bool connected = false;
    if (entry && entry->h_addr_list && entry->h_addr_list[0]) {
        plat::sockaddr_in address;
        address.sin_family = plat::AF_INET;
        address.sin_port = plat::htons(static_cast<std::uint16_t>(port));
        std::memcpy(&address.sin_addr.s_addr, entry->h_addr_list[0], sizeof address.sin_addr.s_addr);
        connected = plat::connect(socket.get(), reinterpret_cast<const plat::sockaddr*>(&address), sizeof address) == 0;
    }
    if (!connected) {
        vokApplication::showMessage(vokString(u"Unable to connect to SMTP host: ") + m_host, u"");
        return 0;
    }
    plat::DWORD timeout = kReceiveTimeout;
    plat::setsockopt(socket.get(), plat::SOL_SOCKET, plat::SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout),
        sizeof timeout);
    m_socket = std::move(socket);
    m_connected = 1;
    return 1;
}

bool vokSmtpClient::sendBytes(const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        int sent = plat::send(m_socket.get(), bytes.data() + done, static_cast<int>(bytes.size() - done), 0);
        if (sent <= 0)
            return false;
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

int vokSmtpClient::sendMail(const vokString& from, const vokString& to, const vokString& subject, const vokString& body)
{
    if (holdsLineBreak(from) || holdsLineBreak(to) || holdsLineBreak(subject))
        return 0;
    if (!connect())
        return 0;
    const std::string crlf = "\r\n";
    std::string message = "FROM: " + wireText(from) + crlf;
    message += "TO: <" + wireText(to) + ">" + crlf;
    message += "DATE: 10 Jan 95 13:24 PST" + crlf;
    message += "Subject: " + wireText(subject) + crlf;
    message += crlf;
    message += transparentBody(wireText(body));
    message += "." + crlf;

    // Each step goes on only when the server took the one before: after a refused recipient or
    // DATA the server would read the message lines as commands. A refusal, a malformed reply or a
    // lost connection ends the conversation, and the message counts as not sent.
    ReplyReader replies(m_socket.get());
    auto step = [&](const std::string& command, int replyClass) {
        return (command.empty() || sendBytes(command)) && replies.read() / 100 == replyClass;
    };
    bool accepted = step("", 2) && step("HELO " + wireText(m_host) + crlf, 2)
        && step("MAIL FROM: <" + wireText(from) + ">" + crlf, 2) && step("RCPT TO: <" + wireText(to) + ">" + crlf, 2)
        && step("DATA" + crlf, 3) && step(message, 2);
    if (sendBytes("QUIT" + crlf))
        replies.read();
    disconnect();
    return accepted ? 1 : 0;
}
