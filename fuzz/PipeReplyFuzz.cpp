// Arbitrary bytes read as a server's reply, as the client reads it: every tag a forwarded
// operation reads, and a tag named by the reply itself. A value is only ever found with its
// opening tag; an element put after any text reads as written, whatever that text holds; and
// a request that the client's own writer builds around any text gives that text back.

#include "FuzzSupport.h"

#include "data/vokDbPipe.h"

using fuzz_support::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vokString reply = fuzz_support::utf16Text(data, size);
    static const char16_t* const kTags[] = { u"ReturnValue", u"RecordsetID", u"ColumnValue", u"Message",
        u"RowCount", u"BookMark", u"FieldName", u"FieldType", u"FieldSize", u"FieldCount", u"locationid", u"" };
    for (const char16_t* tag : kTags) {
        vokString value(u"stale");
        int found = getTagValue(reply, tag, &value);
        check(found || value.length() == 0, "a tag that is not found leaves the value empty");
        check(!found || reply.find((vokString(u"<") + tag).getBuffer(), 0, false) >= 0 || *tag == 0,
            "a found tag opens in the reply");
    }
    vokString value;
    (void)getTagValue(reply, reply.left(8), &value);
    (void)getReturnValue(reply, &value);

    // An element after the reply, whose name opens nowhere before it, reads as written.
    std::u16string before(reply.getBuffer());
    for (std::size_t at = 0; at + 6 <= before.size(); ++at) {
        if (vokString(before.substr(at, 6).c_str()).equals(u"<probe"))
            before[at] = u'(';
    }
    vokString probed = vokString(before.c_str()) + u"<Probe>v&amp;&lt;&gt;</Probe>";
    vokString probe;
    check(getTagValue(probed, u"Probe", &probe) == 1 && probe.equals(u"v&<>"), "an element after any text reads as written");

    // Escaping and reading agree for any text.
    pipeRequest request(u"C:\\fuzz\\fuzz.vdb");
    request.setCommand(u"RecordsetGetFieldValue");
    request.addParameter(u"ColumnValue", reply);
    vokString text;
    (void)buildRequestText(request, &text);
    vokString back;
    check(getTagValue(text, u"ColumnValue", &back) == 1, "the written parameter is found");
    check(std::u16string_view(back.getBuffer()) == std::u16string_view(reply.getBuffer()),
        "the written parameter reads back as written");
    return 0;
}
