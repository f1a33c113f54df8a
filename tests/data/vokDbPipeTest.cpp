/*
 * Checks the client side of the database pipe in three steps: turning a request into its text,
 * reading tagged values out of a reply, and whole exchanges over a local socket. The first two
 * call their functions directly with tables of cases. The exchanges send one fixed request through
 * sendPipeRequest to a scripted, stalled, absent or forked server, then look at the reply and at
 * the message boxes the fixture recorded. A failed connection gives an empty reply and one box, so
 * those tests check both.
 */
#include "data/vokDbPipe.h"

#include "PipeTestServer.h"
#include "data/vokDbPipeInternal.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string utf8(const vokString& text)
{
    return text.toUtf8();
}

// Goes through c_str, so the text ends at the first NUL even when the string holds more.
std::string utf8(const std::u16string& text)
{
    return vokString(text.c_str()).toUtf8();
}

TEST(vokDbPipeTest, RequestTextFollowsTheFormat)
{
    struct Case {
        const char* name;
        const char16_t* database;
        const char16_t* command;
        // A list of pairs, not a map, because the parameters must come out in the order they were
        // added and the expected text is compared whole.
        std::vector<std::pair<const char16_t*, const char16_t*>> parameters;
        const char* expected;
    };
    const Case cases[] = {
        { "one parameter", u"C:\\d\\a.vdb", u"RecordsetMoveFirst", { { u"RecordsetID", u"42" } },
            "<request><database>C:\\d\\a.vdb</database><command>RecordsetMoveFirst</command><parameters>"
            "<RecordsetID>42</RecordsetID></parameters></request>" },
        { "no parameters", u"C:\\a.vdb", u"CreateRecordset", {},
            "<request><database>C:\\a.vdb</database><command>CreateRecordset</command><parameters></parameters></request>" },
        { "values are escaped in order", u"C:\\R&D\\<x>.vdb", u"RecordsetSetFieldValue",
            { { u"RecordsetID", u"7" }, { u"ColumnName", u"name" }, { u"ColumnValue", u"a<b & c>d" }, { u"TransactionID", u"-1" } },
            "<request><database>C:\\R&amp;D\\&lt;x&gt;.vdb</database><command>RecordsetSetFieldValue</command>"
            "<parameters><RecordsetID>7</RecordsetID><ColumnName>name</ColumnName>"
            "<ColumnValue>a&lt;b &amp; c&gt;d</ColumnValue><TransactionID>-1</TransactionID></parameters></request>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pipeRequest request(c.database);
        request.setCommand(c.command);
        for (auto& [name, value] : c.parameters)
            request.addParameter(name, value);
        vokString text;
        ASSERT_EQ(buildRequestText(request, &text), 1);
        EXPECT_EQ(utf8(text), c.expected);
    }
}

TEST(vokDbPipeTest, TagReaderFindsEscapedValues)
{
    struct Case {
        const char* name;
        const char16_t* reply;
        const char16_t* tag;
        int found;
        const char* value;
    };
    // Entities are turned back once: "&amp;gt;" gives "&gt;" and not ">". A tag matches by the
    // beginning of its name, so asking for FieldName where FieldNameX comes first gives "n", not
    // the later "m". A closing tag counts only after the opening one.
    const Case cases[] = {
        { "upper-case true", u"<ReturnValue>TRUE</ReturnValue>", u"ReturnValue", 1, "TRUE" },
        { "empty value", u"<ReturnValue></ReturnValue>", u"ReturnValue", 1, "" },
        { "tag names ignore case", u"<reply><returnvalue>true</RETURNVALUE></reply>", u"ReturnValue", 1, "true" },
        { "missing tag", u"<ReturnValue>true</ReturnValue>", u"RecordsetID", 0, "" },
        { "missing closing tag", u"<RecordsetID>12", u"RecordsetID", 0, "" },
        { "missing >", u"<RecordsetID", u"RecordsetID", 0, "" },
        { "entities turned back", u"<ColumnValue>a&lt;b &amp;gt; &amp; c&gt;</ColumnValue>", u"ColumnValue", 1, "a<b &gt; & c>" },
        { "longer name that begins with the tag", u"<FieldNameX>n</FieldNameX><FieldName>m</FieldName>", u"FieldName", 1, "n" },
        { "closing tag before the opening one", u"</RowCount><RowCount>5</RowCount>", u"RowCount", 1, "5" },
        { "closing tag only before the opening one", u"</RowCount><RowCount>5", u"RowCount", 0, "" },
        { "the first closing tag after the value", u"<Message>a</Message>b</Message>", u"Message", 1, "a" },
        { "value with attributes and blanks", u"<Message kind=\"x\"> no such file </Message>", u"Message", 1,
            " no such file " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with text in it, so a miss that left the output alone would show: the cases that
        // find nothing expect 0 and an empty value.
        vokString value(u"stale");
        EXPECT_EQ(getTagValue(c.reply, c.tag, &value), c.found);
        EXPECT_EQ(utf8(value), c.value);
    }
    vokString value;
    EXPECT_EQ(getReturnValue(u"<x><ReturnValue>false</ReturnValue></x>", &value), 1);
    EXPECT_EQ(utf8(value), "false");
}

class PipeExchangeTest : public testing::Test {
protected:
    PipeExchangeTest()
        : m_guard(m_boxes)
    {
    }
    // The busy wait is kept outside the fixture, so it is set to 0 after each test, also when an
    // assertion ended the test early. Otherwise the 300 of the busy test would reach the tests
    // after it.
    ~PipeExchangeTest() override { setPipeBusyWaitForTesting(0); }

    static pipeRequest moveFirst()
    {
        pipeRequest request(u"C:\\d\\a.vdb");
        request.setCommand(u"RecordsetMoveFirst");
        request.addParameter(u"RecordsetID", u"42");
        return request;
    }

    // Declared before the guard, which is built from it: members are made in this order and
    // destroyed in reverse, so the boxes outlive the guard.
    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_guard;
};

TEST_F(PipeExchangeTest, OneRequestAndOneReplyPerConnection)
{
    std::u16string longValue(30000, u'x');
    // One answer for each connection, in order. The false of the third leaves out the closing NUL,
    // and the fourth puts more text behind a NUL.
    PipeTestServer server({
        { ScriptedAnswer::Action::Reply, u"<ReturnValue>true</ReturnValue>" },
        { ScriptedAnswer::Action::Reply, u"<ReturnValue>true</ReturnValue><ColumnValue>" + longValue + u"</ColumnValue>" },
        { ScriptedAnswer::Action::Reply, u"<ReturnValue>true</ReturnValue>", false },
        { ScriptedAnswer::Action::Reply,
            std::u16string(u"<ReturnValue>true</ReturnValue>") + u'\0' + u"<ColumnValue>after the NUL</ColumnValue>" },
    });
    vokString reply = sendPipeRequest(moveFirst(), u"10.0.0.9");
    EXPECT_EQ(utf8(reply), "<ReturnValue>true</ReturnValue>");

    reply = sendPipeRequest(moveFirst(), u"10.0.0.9");
    // Two bytes a character: the reply has 30058 characters, or 60116 bytes. This makes sure it is
    // longer than three read pieces, without which the length check below would say nothing about
    // joining them.
    ASSERT_GT(reply.length() * 2, kPipeReadPieceBytes * 3);
    vokString value;
    ASSERT_EQ(getTagValue(reply, u"ColumnValue", &value), 1);
    EXPECT_EQ(value.length(), 30000) << "a reply of many pieces is read in full";

    EXPECT_EQ(utf8(sendPipeRequest(moveFirst(), u"10.0.0.9")), "<ReturnValue>true</ReturnValue>")
        << "a reply without its NUL ends with the bytes";
    // The reader stops at the NUL, so the ColumnValue behind it is dropped.
    EXPECT_EQ(utf8(sendPipeRequest(moveFirst(), u"10.0.0.9")), "<ReturnValue>true</ReturnValue>");

    server.stop();
    ASSERT_EQ(server.requests().size(), 4u);
    EXPECT_EQ(utf8(server.requests()[0]),
        "<request><database>C:\\d\\a.vdb</database><command>RecordsetMoveFirst</command><parameters>"
        "<RecordsetID>42</RecordsetID></parameters></request>");
    EXPECT_EQ(server.terminated(), (std::vector<bool> { true, true, true, true })) << "each request ends with a NUL";
    EXPECT_TRUE(m_boxes.asked().empty());
}

TEST_F(PipeExchangeTest, AServerThatClosesEarlyGivesAnEmptyOrPartialReply)
{
    PipeTestServer server({
        { ScriptedAnswer::Action::CloseBeforeReading, u"" },
        { ScriptedAnswer::Action::ReplyPartly, u"<ReturnValue>true</ReturnValue><RecordsetID>2301124</RecordsetID>" },
    });
    EXPECT_EQ(utf8(sendPipeRequest(moveFirst(), u"srv")), "");
    vokString reply = sendPipeRequest(moveFirst(), u"srv");
    vokString value;
    // A reply cut inside the number has no closing tag, so the value is not found, rather than
    // read as a shorter number.
    EXPECT_EQ(getTagValue(reply, u"RecordsetID", &value), 0) << utf8(reply);
}

TEST_F(PipeExchangeTest, NoServerShowsTheConnectMessage)
{
    EXPECT_EQ(utf8(sendPipeRequest(moveFirst(), u"192.168.7.7")), "");
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    EXPECT_EQ(utf8(m_boxes.asked()[0].text), "192.168.7.7");
    EXPECT_EQ(utf8(m_boxes.asked()[0].caption), "Error connecting to the db server at IP address:");

    // A socket file that no server listens on any more.
    {
        StalledPipeListener gone;
    }
    // No socket file is left here, so the second call also finds nothing to connect to. The boxes
    // are not cleared in between, which makes the count two.
    ASSERT_FALSE(std::filesystem::exists(PipeTestServer::socketPath()));
    EXPECT_EQ(utf8(sendPipeRequest(moveFirst(), u"x")), "");
    EXPECT_EQ(m_boxes.asked().size(), 2u);
}

TEST_F(PipeExchangeTest, ABusyServerIsWaitedForThenGivenUp)
{
    StalledPipeListener stalled;
    // The queue must be full before the request is sent, or the connection would be taken at once
    // and no wait would be measured.
    stalled.fillQueue();
    setPipeBusyWaitForTesting(300);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(utf8(sendPipeRequest(moveFirst(), u"busy-host")), "");
    auto waited = std::chrono::steady_clock::now() - start;
    // Only the lower bound is checked, since a loaded machine may take longer.
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    EXPECT_EQ(utf8(m_boxes.asked()[0].caption), "Error connecting to the db server at IP address:");
}

// A server running as another user is refused before the request is sent. Needs root, to
// start the server as "nobody".
TEST_F(PipeExchangeTest, AServerOfAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run a server as another user";
    std::filesystem::path path = PipeTestServer::socketPath();
    std::filesystem::create_directories(path.parent_path());
    // Carries one byte from the child once it listens, so the parent does not connect too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on each path, so it never returns into the test framework or
    // runs the parent's exit handlers.
    if (child == 0) {
        int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ::unlink(path.c_str());
        // The order matters. The name is bound while still root, the group changes before the user
        // because an ordinary user may no longer change it, and listen comes last because Linux
        // notes the credentials a connecting peer sees at that call.
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || setgid(65534) != 0
            || setuid(65534) != 0 || ::listen(listener, 4) != 0)
            _exit(90);
        (void)!write(ready[1], "r", 1);
        int connection = ::accept(listener, nullptr, nullptr);
        char byte;
        ssize_t got = ::recv(connection, &byte, 1, 0);
        // recv gives 0 when the client closes without sending, so 0 means nothing arrived and 91
        // that a byte did; 90 above stands for a failed setup.
        _exit(got > 0 ? 91 : 0);
    }
    // With the parent's write end closed, a child that dies during setup makes the read below
    // return 0 and fail, instead of blocking forever.
    close(ready[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);

    EXPECT_EQ(utf8(sendPipeRequest(moveFirst(), u"peer")), "");
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    EXPECT_EQ(utf8(m_boxes.asked()[0].caption), "Error connecting to the db server at IP address:");
    int status = 0;
    // Collects the child, whose exit code holds the server's side of the result.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the server received no byte";
    ::unlink(path.c_str());
}

}
