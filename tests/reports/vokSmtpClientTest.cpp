#include "reports/vokSmtpClient.h"

#include "platform/MessageBox.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::LoopbackConnection;

struct Session {
    bool spokeBeforeGreeting { false };
    std::vector<std::string> commands;
    std::string data;
    bool closedAfterQuit { false };
};

// An SMTP server that keeps the conversation of every connection. Its replies to MAIL and RCPT
// can be refusals; whatever it answers, the client goes on.
class SmtpServer {
public:
    explicit SmtpServer(const std::string& senderReply = "250 ok\r\n", const std::string& recipientReply = "250 ok\r\n",
        std::uint16_t port = 0)
        : m_senderReply(senderReply)
        , m_recipientReply(recipientReply)
        , m_server([this](LoopbackConnection& connection) { serve(connection); }, port)
    {
    }

    std::uint16_t port() const { return m_server.port(); }
    vokString portText() const { return vokString(static_cast<int>(port())); }
    int connections() const { return m_server.connections(); }

    std::vector<Session> sessions(int count)
    {
        EXPECT_TRUE(m_server.waitForSessions(count));
        std::lock_guard lock(m_mutex);
        return m_sessions;
    }

private:
    void serve(LoopbackConnection& connection)
    {
        Session session;
        // The client listens for the greeting before it says anything.
        session.spokeBeforeGreeting = connection.hasInput(std::chrono::milliseconds(50));
        connection.send("220 loopback SMTP\r\n");
        for (;;) {
            std::string line = connection.receiveLine();
            if (line.empty())
                break;
            session.commands.push_back(line);
            if (line.starts_with("HELO ")) {
                connection.send("250 hello\r\n");
            } else if (line.starts_with("MAIL FROM:")) {
                connection.send(m_senderReply);
            } else if (line.starts_with("RCPT TO:")) {
                connection.send(m_recipientReply);
            } else if (line == "DATA\r\n") {
                connection.send("354 end with <CR><LF>.<CR><LF>\r\n");
                for (std::string dataLine = connection.receiveLine(); !dataLine.empty() && dataLine != ".\r\n";
                     dataLine = connection.receiveLine())
                    session.data += dataLine;
                connection.send("250 queued\r\n");
            } else if (line == "QUIT\r\n") {
                connection.send("221 bye\r\n");
                session.closedAfterQuit = connection.peerClosed();
                break;
            } else {
                connection.send("500 what\r\n");
            }
        }
        std::lock_guard lock(m_mutex);
        m_sessions.push_back(std::move(session));
    }

    std::string m_senderReply;
    std::string m_recipientReply;
    std::mutex m_mutex;
    std::vector<Session> m_sessions;
    testing_support::LoopbackServer m_server;
};

std::string header(const std::string& from, const std::string& to, const std::string& subject)
{
    return "FROM: " + from + "\r\nTO: <" + to + ">\r\nDATE: 10 Jan 95 13:24 PST\r\nSubject: " + subject + "\r\n\r\n";
}

}

TEST(vokSmtpClientTest, OneMessageIsTheBasicConversation)
{
    SmtpServer server;
    ASSERT_NE(server.port(), 0);
    vokSmtpClient client;
    client.setAddresses(u"127.0.0.1", server.portText(), u"shop@example.com");
    ASSERT_EQ(client.sendMail(u"shop@example.com", u"ann@example.com", u"Spring sale", u"Hello Ann,\r\nsee you."), 1);
    auto sessions = server.sessions(1);
    ASSERT_EQ(sessions.size(), 1u);
    const Session& session = sessions[0];
    EXPECT_FALSE(session.spokeBeforeGreeting);
    EXPECT_EQ(session.commands,
        (std::vector<std::string> { "HELO 127.0.0.1\r\n", "MAIL FROM: <shop@example.com>\r\n",
            "RCPT TO: <ann@example.com>\r\n", "DATA\r\n", "QUIT\r\n" }));
    EXPECT_EQ(session.data, header("shop@example.com", "ann@example.com", "Spring sale") + "Hello Ann,\r\nsee you.\r\n");
    EXPECT_TRUE(session.closedAfterQuit);
}

TEST(vokSmtpClientTest, BodyLinesEndInCrLfAndLeadingPeriodsAreDoubled)
{
    struct Case {
        const char* name;
        const char16_t* body;
        std::string sent;
    } const cases[] = {
        { "one line", u"Hi", "Hi\r\n" },
        { "a single period as second line", u"Hi\r\n.\r\nBye", "Hi\r\n..\r\nBye\r\n" },
        { "periods at line starts only", u".first\r\nmid.dle\r\n..two", "..first\r\nmid.dle\r\n...two\r\n" },
        { "line feeds alone", u"a\n.\nb", "a\r\n..\r\nb\r\n" },
        { "a closing line end", u"x\r\n", "x\r\n\r\n" },
        { "empty", u"", "\r\n" },
    };
    SmtpServer server;
    vokSmtpClient client;
    client.setAddresses(u"localhost", server.portText(), u"");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(client.sendMail(u"a@b.c", u"d@e.f", u"S", c.body), 1);
    }
    auto sessions = server.sessions(static_cast<int>(std::size(cases)));
    ASSERT_EQ(sessions.size(), std::size(cases)) << "one connection a message";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(sessions[i].data, header("a@b.c", "d@e.f", "S") + cases[i].sent);
        EXPECT_EQ(sessions[i].commands.front(), "HELO localhost\r\n");
    }
}

TEST(vokSmtpClientTest, RefusalsByTheServerChangeNothing)
{
    SmtpServer server("550 no such sender\r\n", "550 no such user\r\n");
    vokSmtpClient client;
    client.setAddresses(u"127.0.0.1", server.portText(), u"");
    EXPECT_EQ(client.sendMail(u"x@y.z", u"nobody@y.z", u"S", u"B"), 1);
    auto sessions = server.sessions(1);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].commands.back(), "QUIT\r\n");
}

TEST(vokSmtpClientTest, LineBreaksInAddressesOrSubjectSendNothing)
{
    SmtpServer server;
    vokSmtpClient client;
    client.setAddresses(u"127.0.0.1", server.portText(), u"");
    struct Case {
        const char16_t* from;
        const char16_t* to;
        const char16_t* subject;
    } const cases[] = {
        { u"a@b.c", u"d@e.f\nRCPT TO: <x@y.z>", u"S" },
        { u"a@b.c\r", u"d@e.f", u"S" },
        { u"a@b.c", u"d@e.f", u"S\r\nBcc: x@y.z" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(client.sendMail(c.from, c.to, c.subject, u"B"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.connections(), 0);
}

TEST(vokSmtpClientTest, UnreachableHostsAreReportedAndAnswerZero)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver installed(boxes);
    std::u16string longHost(300, u'a');
    struct Case {
        std::u16string host;
        vokString port;
    } const cases[] = {
        { u"127.0.0.1", vokString(static_cast<int>(testing_support::unusedLoopbackPort())) },
        { u"no-such-host.invalid", u"25" },
        { longHost, u"25" },
    };
    vokSmtpClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(vokString(c.host.c_str()).toUtf8().substr(0, 30));
        client.setAddresses(c.host.c_str(), c.port, u"");
        EXPECT_EQ(client.connect(), 0);
        EXPECT_EQ(client.sendMail(u"a@b.c", u"d@e.f", u"S", u"B"), 0);
    }
    ASSERT_EQ(boxes.asked().size(), 2 * std::size(cases));
    for (std::size_t i = 0; i < boxes.asked().size(); ++i) {
        EXPECT_EQ(boxes.asked()[i].text, u"Unable to connect to SMTP host: " + cases[i / 2].host);
        EXPECT_EQ(boxes.asked()[i].caption, u"");
    }
}

TEST(vokSmtpClientTest, APortOutsideOneTo65535IsPort25)
{
    SmtpServer server("250 ok\r\n", "250 ok\r\n", 25);
    if (server.port() == 0)
        GTEST_SKIP() << "port 25 on the loopback is not free to listen on";
    vokSmtpClient client;
    for (const char16_t* port : { u"", u"smtp", u"0", u"65536", u"-587" }) {
        SCOPED_TRACE(vokString(port).toUtf8());
        client.setAddresses(u"127.0.0.1", port, u"");
        EXPECT_EQ(client.sendMail(u"a@b.c", u"d@e.f", u"S", u"B"), 1);
    }
    EXPECT_EQ(server.sessions(5).size(), 5u);
}
