#pragma once

// Internals of the file database engine: the byte layout of its files, the accessors that read
// and write fields of a block, the write-through page cache the engine keeps over its files,
// and the validated walks of the table and record chains. Included only by the data layer's
// sources (the engine, its rebuild and backup, the client mode).
//
// Every text is UTF-16LE; every number is decimal text, NUL-terminated in a fixed-width field;
// a flag is one UTF-16 character 'Y' or 'N', read upper-cased; markers carry no terminator. Offsets
// are byte offsets from the start of the data file, signed 32-bit; any value below 1 ends a
// chain. Row and column sizes count UTF-16 characters. Sizes and offsets are read as 64-bit
// values and checked against the 32-bit limit.
//
// DATA FILE (".vdb")
//
// Database header, at offset 0 (readers of the chains read only its first field):
//   OFFSET  SIZE  MEANING
//        0  50    offset of the newest table structure record (the table chain's start),
//                 "-1" when there is no table
//       50  20    close mark: "CLOSED" once an opening closed the file with every write synced,
//                 "OPEN" from before the first write of an opening until then; 0 bytes in a
//                 file made before marks, read as not closed (rule 18)
//       70  40    the data file's length at that close; while open, the length at the clean
//                 close the file has been open since (rule 22), 0 when that is not known
//      110  40    the change count at that close; while open, that close's (rule 22), or 0
//      150  20    copy mark: "BACKUP" in a backup's copy, "REBUILT" in a rebuilt file, until an
//                 opening writes it; 0 bytes in every other file, and in files made before
//                 marks (rule 21)
//      170  40    while open since a clean close: that close's commit tag (rule 22), else 0
//      210  820   while open since a clean close: one bit per region of the file as that close
//                 left it (byte i, bit j: region 8i + j; 6,560 regions of the close's length
//                 divided by 6,560, rounded up), set by the unit that first writes a record's
//                 row or deleted flag in place inside the region (rule 22); else 0
//     1030  40    the database's id: a random number written at creation. A file made
//                 before ids holds 0 bytes here and gets one at its first unit (rule 17)
//     1070  40    commit tag: drawn from the nonce of the unit whose commit wrote it, "0" when
//                 none did since the file was made or rebuilt
//     1110  40    committed count: the change count as the last commit left it; the tag and
//                 the count are written together, before the commit's sync (rule 14)
//     1150  40    change count: raised by each sync of a unit's journal, as the first write
//                 after it (rule 13)
//   1190          total; the stamps are 0 bytes (read as 0) in a file made before ids
//
// Table structure record, one per table:
//   OFFSET  SIZE      MEANING
//        0  34        start marker "<VOKDBTABLESTART>"
//       34  66        table name, at most 32 characters
//      100  50        next (older) table structure record, "-1" at the end
//      150  10        column count, 0 to 255
//      160  40        row size: the sum of the column sizes
//      200  50        newest record of the table's record chain, "-1" when none
//      250  255 x 66  column names, in column order
//    17080  255 x 10  column sizes
//    19630  255 x 2   numeric flag per column ('Y' for column types 1, 2 and 3)
//    20140  30        end marker "<VOKDBTABLEEND>"
//   20170             total; slots beyond the column count stay 0
//
// Record: a 292-byte header, then the row:
//   OFFSET  SIZE         MEANING
//        0  38           start marker "<VOKRECORDHDRSTART>"
//       38  66           owning table's name
//      104  50           next (older) record of the same table, "-1" at the end
//      154  40           row length in characters when the record was written
//      194  2            flag, written 'N' and never changed
//      196  2            deleted flag
//      198  20 x 3       three empty texts
//      258  34           end marker "<VOKRECORDHDREND>"
//      292  2 x length   the row: column i at the sum of the sizes of columns 0 .. i-1, a
//                        shorter value padded with 0 characters, a longer one cut
//
// WRITE FILE (".vwr"): records in the same layout, appended; the staged copies of rows that
// recordsets changed or added. No chains. The copies are kept in memory; the file holds the
// pages that did not fit (rule 5): it is made (emptied) when the first of them goes out, and
// deleted at the close of the opening that made it.
//
// ROW FILE ("vokrs<id>.vrs"), one per open recordset, no header; entry i at i x 260:
//   OFFSET  SIZE  MEANING
//        0  66    table name
//       66  50    record offset in the data file, "-1" when the row has no stored record
//      116  50    staged copy offset in the write file, "-1" when none
//      166  40    transaction id of the last change, "-1" when none
//      206  2     visible flag   208  2  selected flag   210  2  new flag   212  2  locked flag
//      214  40    locked record's row length, empty unless locked
//      254  2     changed flag   256  2  deleted flag    258  2  stored flag
//
// INDEX FILE (".vix"), beside the data file, owner-only: the record chains and the column
// indexes as the last clean close left them, bound to the data file's state (rule 19). Numbers
// are little-endian binary; a checksum is a 64-bit FNV-1a taken over 8-byte words:
//   OFFSET  SIZE  MEANING
//        0  8     marker "VOKINDX2" (8-bit); a file of another marker (an earlier format) is
//                 not used, as a missing one, and the next close that saves anything replaces it
//        8  32    the data file's id, commit tag, committed count and change count, 8 each
//       40  8     the data file's length
//       48  4     count of chains     52  4  count of indexes
//       56  8     checksum of bytes 0 .. 55 and of the entries that follow
//       64        the chains' entries, then the indexes' entries; then the sections
//   Chain entry (24 bytes): the table structure record's offset (8), its record count (4), its
//     newest record's offset (4; 0 when none), the section's offset (8). Section: the records'
//     offsets, oldest first, 4 bytes each, then the section's checksum (8).
//   Index entry (72 bytes): the table structure record's offset (8); the column's index, offset
//     and size in characters (4 each); the count of the chain's records it read (4) and the last
//     of them (8); its count of keys (4), of key characters (4), of entries (4) and of entries kept
//     from records read again since it was made (4); the count of characters of its key blocks'
//     first keys (4); 0 (4); the section's offset (8) and size (8). Keys are trimmed and folded
//     as filters compare them, in ascending order, and stand in blocks of 32 (the last
//     shorter). Section: its top level, for each block the count of its keys' characters, the number
//     of its first entry and the length of its first key (4 each), then the blocks' first keys'
//     characters (2 each, 0-padded to a multiple of 4 bytes) and the top's checksum (8); then each
//     block in turn: its keys' lengths in characters (4 each), their characters one key after another (2
//     each, 0-padded to a multiple of 4 bytes), each key's count of entries (4 each) and the
//     block's checksum (8); then the entries' record offsets by key and then ascending (4 each),
//     in runs of 4096 (the last shorter) each followed by its checksum (8). A read of some keys
//     reads and checks the top, the blocks that hold the ends of their range and the runs of
//     their entries, however many keys the index holds.
//
// LOG FILE (".log"): 8-bit text lines "YYYYMMDDHHMMSS: message" CR LF, of the last opening that
// logged more than its opening's lines: emptied at the first such line, the opening's lines
// (held until then) first.
//
// ROLLBACK JOURNAL (".vjr"), beside the data file, owner-only; empty (or absent), or holding a
// series of kept units (rule 20), while no unit of writes is in progress; a unit that outgrows
// its staging writes its runs there as it goes (rule 20). A journal of pre-images, of the third
// format below, is what earlier versions left of a unit that outgrew its staging (rules 13 to
// 15; written now only where units do not spill, setUnitsSpill). Numbers are little-endian
// binary here, not text; a checksum is a 64-bit FNV-1a:
//   OFFSET  SIZE  MEANING
//        0  8     marker "VOKJRNL3" (8-bit)
//        8  8     the data file's length when the unit started
//       16  8     the unit's nonce, mixed into every entry's checksum
//       24  8     the database's id, as the data file's header holds it
//       32  8     the data file's change count when the unit started
//       40  464   the data file's path, UTF-16, at most 232 characters, 0-padded (for messages)
//      504  8     checksum of bytes 0 .. 503
//      512        records, one after another: the entries of each sync of the journal, then
//                 the sync record that closes them; a unit committed with one sync has its
//                 commit record before that sync record. Bytes after the last record that do
//                 not check are what an older unit left there.
// The header fits in one sector, so that a write torn at a power cut leaves it old or new. A
// header sector of 0 bytes only holds no unit, whatever follows it (rule 12). A journal of the
// second format ("VOKJRNL2", left by an earlier version) differs only in its header: the path
// takes 520 bytes (260 characters), the checksum stands at 560, records start at 568; it holds no
// commit record.
//   Entry:
//        0  8     offset in the data file of the block kept (a multiple of 4096)
//        8  4     count of bytes kept, 1 to 4096 (the block, cut at the start length)
//       12  4     sequence number: 1 for the unit's first entry, one more for each next
//       16  count the block's bytes as they were when the unit started
//  16+count 8     checksum of the nonce, then bytes 0 .. 15 + count of the entry
//   Sync record:
//        0  8     -1
//        8  4     the count of entries before it
//       12  4     the sync's number: 1 for the unit's first sync, one more for each next
//       16  8     checksum of every byte of the journal before it, then its bytes 0 .. 15
//   Commit record, read in journals left by an earlier version (covered by the checksum of the
//   sync record after it):
//        0  8     -2
//        8  4     the count of entries before it: every entry of the unit
//       12  4     0
//       16  8     the data file's length after the unit
//       24  8     checksum of the data file's bytes from the start length to that length, as
//                 the unit leaves them
//       32  8 x n for each entry in order, the checksum of its block's bytes (as many as the
//                 entry keeps) as the unit leaves them
//  (The checksums of the commit record fold eight bytes at a step; see contentChecksum.)
// A journal of kept units ("VOKJRNL7") has the same header but for the path, of at most 228
// units, and at 496 the series' base tag (8): the data file's commit tag, as a number, when the
// series began. Its nonce is the series': each unit gives the data file's tag its stamp. The
// units follow, one after another; bytes after the last that checks are an older series', a
// unit's that never reached its end, or zeros the journal grew by. A series that has ended has
// its header sector voided (0 bytes) before anything is written over it (rule 20):
//   Kept unit:
//        0  8     -4
//        8  4     0
//       12  4     the unit's number: 1 for the series' first, one more for each next
//       16  8     0
//       24        the runs of bytes the unit wrote, one after another, each cut where a 64 KiB
//                 page of the data file ends: their offset in the data file (8), their count
//                 (4), the count of bytes stored (4), the bytes as the unit leaves them: as they
//                 are where that count is 0, else in compact form, shorter than they are; a run
//                 over bytes of an earlier run of the unit holds them as the unit leaves them
//    then 24      the unit's end: -5 (8), the count of runs (4), the unit's number (4), the data
//                 file's length after the unit (8)
//    then 8       checksum: the mark, each run (with its offset and counts) and the end folded
//                 in turn, 32 bytes at a step in four lanes, on the checksum of what came before,
//                 from the checksum of the unit before (of the header, folded so, for the first).
//                 Four lanes: lane i starts from that checksum exclusive-or its seed (0,
//                 0x84222325CBF29CE4, 0x9CE484222325CBF2, 0x2325CBF29CE48422) and folds the i-th
//                 8 bytes of each step; at the end lanes 1 to 3 are folded on lane 0, then the
//                 8-byte words left, then the bytes left one by one (see Fold)
//   Compact form: tokens over the run's 16-byte chunks, then the bytes past its last whole chunk
//   as they are. A token (1 byte) stands for 1 to 64 chunks, its low 6 bits plus one, of the kind
//   its top 2 bits say, their bytes after it: 0, chunks whose odd bytes are 0, stored as their 8
//   even bytes; 1, chunks of 0 bytes, stored as nothing; 2, chunks stored as they are (16 each);
//   3 is no token. A run in compact form holds at most 64 KiB.
// A journal of the sixth format ("VOKJRNL6", left by an earlier version) differs only in its runs:
// each holds its bytes as they are, after 0 (4), and is not cut at pages. One of the fifth
// ("VOKJRNL5") differs from the sixth in its checksums, the header's and every record's folded
// eight bytes at a step in one lane. One of the
// fourth format ("VOKJRNL4", left by an earlier version) differs from the fifth in its units:
// their mark is -3, followed by the count of runs, the number and the length after the unit,
// then the runs and a checksum of the unit's bytes before it, taken in one fold; no end.
//
// CRASH SAFETY AND DAMAGED FILES. The rules every writer and reader of the data file keeps:
//  1. The data file only grows, but for a rollback that cuts off what its unit appended
//     (rule 15). Blocks are appended and never moved, shortened or reused.
//  2. A block reaches the disk before anything links to it. Appended blocks are synced, then
//     the link is written: a record's in its table's newest-record field, a table structure
//     record's in the header's chain start, a column's slot in the column count and row size
//     that make it part of its table. A failure or a power cut in between leaves a block that
//     no chain reaches (the rebuild adopts it by its markers).
//  3. Writes in place touch only a row's characters (never its stored length), a deleted flag,
//     a link, the header's stamps, or a table structure record at its own offset under its own
//     name. A power cut may tear such a write at a sector boundary: a row being saved may hold
//     part of its new value, every row saved before stays as it was.
//  4. The cache mirrors the file, and the writes a unit has staged (rule 5) over it. A cached
//     page changes only after the write to the file has succeeded, or when the unit stages a
//     write; a rollback drops the staged writes with the pages that showed them. A write in place that fails is undone from the pages where they hold what it
//     replaced (a link or a count is never left half written); then the pages it touched are
//     dropped and the file's size is read again, so the cache never holds bytes the file does
//     not.
//  5. An operation that answers success has reached the disk: RecordsetUpdate, AppendTable,
//     AppendColumn and the record routines commit their unit at the end of the outermost of
//     them (rules 14 and 20), a transaction at CommitTransaction, and the rebuild syncs its file
//     before the rename that swaps it in. Nothing else is synced. The staged copies and the row files die
//     with the opening that wrote them and nothing else reads them, so their writes wait in
//     memory: the staging reaches the write file only when memory runs short, a row file takes
//     its entries when its recordset sorts, and at close only when it cannot be deleted. So do
//     a unit's writes to the data file: the pages show them, and they reach the file after the
//     sync of its commit (rule 20). Blocks staged past the unit's limit (setUnitStagingLimit)
//     go to the journal as the unit's runs and leave memory; the pages read them back there.
//  6. A failed sync is not retried: the disk may have dropped the writes it covered, and a
//     second sync could answer success without them. The engine refuses every later write
//     until the database is closed and opened again, which reads the file anew.
//  7. Readers check every offset and length before following it: a block must lie wholly
//     inside the file and at or after the header, a row wholly inside the file, a column
//     count be 255 or less. A chain link must point below the block that holds it: every
//     link points back to an older block (rule 1), so a link that does not is damage, and
//     this ends every loop.
//  8. No append carries a file past 2^31 - 1 bytes; such an append fails before writing.
//  9. An operation that finds damage fails before its first write.
// 10. OpenDatabase checks what the format allows before it answers: the header, every table
//     structure record of the chain and every record of every table's chain (markers, owner,
//     flags, well-formed numbers, the row size the columns add up to, links pointing back,
//     rows inside the file). A file that fails is refused before anything is written, with a
//     text that names the damage; the rebuild, which finds blocks by their markers, may
//     recover its data. Bytes after the blocks the chains reach (an append cut short) pass.
//     A file closed cleanly has its record chains checked at their first use instead (rule 18).
// 11. Every write to the data file belongs to a unit: a transaction (BeginTransaction to
//     CommitTransaction or RollbackTransaction), or one operation outside a transaction
//     (RecordsetUpdate, AppendTable, AppendColumn, the record routines); only the id of rule 17
//     and the close mark of rule 18 are written on their own. One unit at a time per opening:
//     a second BeginTransaction is refused while one is open.
// 12. The journal's header, with the data file's length, id and change count at the unit's
//     start, is on the disk before the unit's first write to the data file; it goes with the
//     first entries in one write and one sync, over what the journal held (never cut first: a
//     cut the disk kept without the write would cut a spent unit short), which is empty or a
//     series whose header rule 20 voided. A header cut short (shorter than its format's), or a
//     header sector of 0 bytes only, whatever follows it (a first write whose later sectors the
//     disk kept but not its first; a voided series), holds no unit, when the data file's change
//     count is its committed count: no write reached the data file before its header was on
//     the disk; else the header was lost after writes relied on it, and the journal is refused.
//     Any other header that is not a journal's is refused. The journal's file is made once per
//     opening, its folder synced then, and removed at close, its folder synced again.
// 13. Before a block below the start length is first written to the file by the unit, its
//     pre-image is in the journal: the pre-images of every block the staged writes touch go in
//     one write, ending with a sync record, and the journal is synced. The unit's first entry
//     is block 0. The first write to the data file after the sync sets its change count to the
//     start count plus the sync's number; only then come the writes the sync covers, the last
//     block first (a link after the block it points to, rule 2), the commit's stamps last. Blocks past the start length need no entry: the rollback cuts
//     them off. Thus the data file's change count less the journal's is never more than the
//     syncs whose records must be whole; a crash can cut short only the records after them,
//     which no write to the data file relied on yet.
// 14. A unit that synced its journal before its commit (its staging outgrew the unit's limit
//     where units do not spill, as in earlier versions) commits so: it stages the committed
//     count, equal to the change count, with its tag; journals what the staged writes need
//     (rule 13); writes them and syncs the data file; its
//     journal is then cut to 0 bytes and synced, and the commit answers 1. When that last sync
//     fails, the disk may keep the unit or take it back: the next open decides, whole either
//     way. The commit then answers 0 saying so, and no write is taken until the database is
//     opened again (rule 6, which holds for the journal as for the data file). Inside a
//     transaction, nothing else syncs the data file. Every other unit commits as rule 20 says.
//     A journal of the third format left by an earlier version may hold a unit committed with
//     one sync and its commit record: the checksums of every block it journaled and of its
//     appended bytes as it left them. A journal whose unit the data file shows committed (its
//     tag and count, every block and appended byte as the record says) is spent: it takes
//     nothing back, and the open empties it.
// 15. A rollback, an open that finds a journal that is not empty, and a rebuild check the
//     journal whole before they write a byte: its marker (a journal of the first format,
//     "VOKJRNL1", cannot be checked) and checksum; its id, which must be the data file's; its
//     start count, which must be the data file's committed count (or, where the tag is this
//     unit's, less than it by at most the journal's syncs: the commit had begun) and not
//     exceed its change count; its start length, which must not exceed the data file's length
//     (else the data file was replaced after the journal was left, restored from a backup or
//     copied from a later state); every entry (its sequence number, checksum and block inside
//     the start length) and every sync record (count, number, checksum) of as many syncs as
//     the data file's change count shows. A journal that fails is refused and kept, the data
//     file untouched, with a text that says what failed and what the user may do. Records
//     after those syncs that do not check are passed over (rule 13). A spent journal (rule 14)
//     is emptied and nothing else is written; a rollback of the session's own unit never
//     takes its journal as spent. Else the pre-images of the whole syncs go back, block 0
//     last, the data file is cut to the start length and synced, and only then is the journal
//     emptied; a crash in between applies the same journal again. A unit whose writes were
//     only staged is taken back by dropping them. After a rollback the cache is dropped and read again; when the file
//     cannot be trusted (a failed sync, a failed write), the cache takes the pre-images
//     instead, the journal stays for the next open, and no write is taken until then.
// 16. While the journal holds a unit, the sync of rule 2 between a block and its link is not
//     needed: a crash before the commit takes back both. Rule 2 and rule 5 hold for files
//     written without a journal (the rebuild's, which raises the counts it copies, so that no
//     journal of the file it replaces fits it, and carries the copy mark "REBUILT", so that
//     such a journal beside it is emptied, rule 21).
// 17. A file without an id gets one at the first unit that writes it: the id and the counts
//     are written in place and synced before the unit's journal starts. No reader of the
//     chains reads them, so a crash leaves the file with its id or without; every journal thus
//     names an id the data file holds on the disk.
// 18. The close mark spares the open its walk of the record chains. An open that took back no
//     journal and finds the mark "CLOSED", its length the file's and its change count the
//     header's, which is also the committed count, checks the header and the table structure
//     records (rule 10, with each table's newest-record link) and no record; every table's
//     chain is walked and checked as rule 10 says at its first use, and damage found then fails
//     that read with a text that names it, and no row of the chain is read. A file of that
//     mark and count but shorter than the mark says is refused as damaged. Any other file is
//     checked whole at open. The mark becomes "OPEN", synced, before the first write of an
//     opening (before the id of rule 17; a journal that kept block 0 before it holds the
//     "CLOSED" of the state it takes the file back to); it becomes "CLOSED" at a close that
//     finds every write synced, no unit open and no rollback pending, after the index file is
//     written, and is synced. A session that writes nothing leaves a closed file as it was.
//     The rebuild's file carries no close mark. Either mark is written with the copy mark of
//     rule 21 cleared, in the same write. The marks are written on their own, as the id of rule
//     17, and are no part of any unit: a commit record's checksums leave their bytes (50 to
//     170) out, so a spent
//     journal still finds its unit committed after a close marked the file; the close removes a
//     spent journal, its folder synced, before it writes "CLOSED", and writes no mark when it
//     cannot.
// 19. The index file is never trusted over the data file: an open uses it only when it finds
//     the file closed cleanly (rule 18) and the index file's marker, its directory's checksum,
//     and the id, tag, both counts and the length it names are the data file's; a section is
//     used only when its checksums hold and its numbers fit the file, else that chain is
//     walked and that index made from the records. A saved chain is taken as the oldest part
//     of its table's chain, the records linked since walked and checked down to its newest
//     record. Until the opening writes, a read through a saved index of every record of its
//     table, and a look-up of the last row in its column's order, read only the index's top
//     level, the key blocks that hold the ends of their range and the runs of its entries,
//     neither the chain nor the rest of the index. A missing, stale or damaged index file is never a reason to refuse the
//     database. It is written anew (to "<name>.vixnew", then renamed over the old) at a close
//     that changed what it would hold, before the close mark; the rebuild removes it; backups
//     do not copy it.
// 20. A unit that has not synced its journal commits with one sync: it stages its stamps (the
//     series' tag, its committed and change counts one more than the file's), appends the runs
//     of bytes its staged writes wrote to the journal, its end and checksum in one write and
//     syncs it; then the data file takes the writes, without a sync, and the commit answers 1.
//     A unit whose staging outgrows its limit writes the runs staged so far to the journal as
//     its own, after its mark (and the series' header when it starts one), without a sync, and
//     they leave memory: the pages read them back from the journal, the last run over a byte
//     winning; its commit appends the rest and its end, and its one sync covers them all, so
//     that nothing of the unit reaches the data file before it. Its memory is its staging and
//     where each run it spilled stands in the journal. A unit taken back leaves its runs behind
//     its mark, without an end: they never check, and the next unit goes over them. A series
//     full before a unit's first write to it is ended first. The journal keeps such units, a
//     series, until the data file is synced: a series starts after a sync of the data
//     file, with a header naming the data file's length, counts and tag as they are on the disk
//     then; it ends at the sync a close, a rebuild or a backup makes, at a unit that must sync
//     its pre-images (rule 14), or when its journal outgrows 4 MiB. A series that ends but at a
//     close (which removes the journal) is voided before anything is written over it: its
//     header sector becomes 0 bytes, the journal keeping its size, and the journal is synced
//     (one sync per series); a write that fails there empties the journal instead, and a failed
//     sync refuses every later write (rule 6). A later journal write that a power cut tears,
//     keeping later sectors and losing the first, thus never leaves the spent header before
//     bytes of another unit (rule 12). The next series, or a unit's pre-images, are then
//     written over it. An open, and the rebuild, that find a journal of kept units check it
//     whole: the header (rule 15's checks, and the file's counts no lower than its start), then
//     each unit in turn, up to the first that does not check: the write of that one was cut
//     short (or never reached its end), and nothing relied on it. The journal is read through
//     a window of 1 MiB, whatever its length. A data file that holds every byte as the units
//     leave it (the close mark and the tag aside) holds the series: nothing is written. Else its
//     tag must be the series' or its base and its counts no higher than the whole units reach,
//     or the journal is refused and kept; then the units' last bytes are written, the file is cut or
//     grown to the last unit's length and synced, and the journal is emptied. A write of the
//     data file that fails after the journal's sync leaves the unit committed: the pages show
//     it, and the next write or sync writes it first. A failed sync of the journal leaves the
//     unit to the disk: its record is voided in the journal (not synced), the commit answers 0
//     saying that the next open decides, and no write is taken until then. Every opening's first
//     write gives the file a new random tag with its close mark "OPEN", so that no copy of the
//     file made before the opening fits a series it writes.
// 21. A file that a backup or a rebuild wrote relies on no journal until an opening writes it:
//     the backup's copy carries the copy mark "BACKUP" and a fresh random tag, so that no
//     journal of the live file fits it, and the rebuild's file carries "REBUILT"; the old data
//     file a rebuild keeps takes "BACKUP" and a fresh tag once the rebuilt file has its name (not
//     synced: it is a whole copy with or without them). An open that finds a copy mark and a
//     journal that holds anything (rule 12) never applies it: beside a backup's copy (put back
//     over the data file, the journal being the replaced file's) the journal is renamed aside
//     ("<name>.vjr-set-aside-<date and time>", owner-only), the folder synced, and the user told
//     where, or the open is refused when it cannot be; beside a rebuilt file (a death in the
//     rebuild after the files were traded) it is the replaced file's, whose units the rebuilt
//     file holds, and it is emptied. The opening's first write clears the mark with its close
//     mark "OPEN" (rule 18), before its first journal.
// 22. A file left open (a death, a failed sync) says what changed since the clean close it has
//     been open since, so that its next open trusts the index file of that close (rule 19) for
//     the rest. The first write of an opening that found the file closed writes, with the mark
//     "OPEN", that close's length, change count and tag, and no region bit; an opening that
//     found those of a file left open (and no copy mark) keeps them and the bits; any other
//     opening writes 0 (not known), and so does every writer that knows nothing of them (the
//     mark of rule 18 alone clears bytes 50 to 170). Since then blocks were appended past that
//     length, and links, table structure records and the header were written in place, all of
//     which an open sees; a record's row or deleted flag written in place below that length is
//     told by its region's bit, which the unit that writes it sets in the same unit (the header
//     is its block 0 anyway), so that a crash keeps or takes back both. An open that finds such
//     a file, without a copy mark, no shorter than that length and with an index file of that
//     close (rule 19, bound to the close's tag, counts and length), checks the header and the
//     table structure records as rule 18 does; walks and checks now every chain that changed (a
//     table whose newest-record link is not its saved chain's newest record, down to that
//     record; a table of no saved chain linked past that length, whole), refusing the file as
//     rule 10 says on damage; reads and checks the records of the saved chains that lie in the
//     regions whose bit is set, which the saved indexes read again; and leaves every other chain
//     to its first use (rule 18). Any other file left open is checked whole (rule 10).

#include "framework/vokString.h"
#include "platform/Files.h"
#include "platform/Unicode.h"
#include "platform/Win32Types.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace filedb {

static_assert(std::endian::native == std::endian::little, "the file formats are little-endian");

// Database header.
constexpr int kHeaderSize = 1190;
constexpr int kHeaderChainStart = 0;
constexpr int kHeaderChainStartWidth = 50;
constexpr int kHeaderDatabaseId = 1030;
constexpr int kHeaderCommitTag = 1070;
constexpr int kHeaderCommittedCount = 1110;
constexpr int kHeaderChangeCount = 1150;
constexpr int kHeaderStampWidth = 40; // each of the three stamps
constexpr int kHeaderCloseMark = 50;
constexpr int kCloseMarkWidth = 20;
constexpr int kHeaderClosedLength = 70;
constexpr int kHeaderClosedCount = 110;
constexpr int kHeaderCopyMark = 150;
constexpr int kCopyMarkWidth = 20;
// The close mark, its two numbers and the copy mark: the bytes written outside units.
constexpr int kCloseMarkSize = 120;
// Rule 22: the tag of the close a file left open has been open since, and the bits of the
// regions written in place since.
constexpr int kHeaderSinceTag = 170;
constexpr int kHeaderChangedRegions = 210;
constexpr int kChangedRegionBytes = 820;
constexpr std::int64_t kChangedRegions = kChangedRegionBytes * 8;
// The end of the bytes the marks clear.
constexpr int kHeaderMarksEnd = kHeaderChangedRegions + kChangedRegionBytes;

// Table structure record.
constexpr int kTableSize = 20170;
constexpr int kTableStartMarker = 0;
constexpr int kTableName = 34;
constexpr int kTableNameWidth = 66;
constexpr int kTableNext = 100;
constexpr int kTableNextWidth = 50;
constexpr int kTableColumnCount = 150;
constexpr int kTableColumnCountWidth = 10;
constexpr int kTableRowSize = 160;
constexpr int kTableRowSizeWidth = 40;
constexpr int kTableFirstRecord = 200;
constexpr int kTableFirstRecordWidth = 50;
constexpr int kTableColumnNames = 250;
constexpr int kTableColumnNameWidth = 66;
constexpr int kTableColumnSizes = 17080;
constexpr int kTableColumnSizeWidth = 10;
constexpr int kTableNumericFlags = 19630;
constexpr int kTableEndMarker = 20140;
constexpr int kMaxColumns = 255;
constexpr int kMaxNameLength = 32;

// Record header.
constexpr int kRecordHeaderSize = 292;
constexpr int kRecordStartMarker = 0;
constexpr int kRecordTable = 38;
constexpr int kRecordTableWidth = 66;
constexpr int kRecordNext = 104;
constexpr int kRecordNextWidth = 50;
constexpr int kRecordRowLength = 154;
constexpr int kRecordRowLengthWidth = 40;
constexpr int kRecordFlag = 194;
constexpr int kRecordDeleted = 196;
constexpr int kRecordEmpty1 = 198;
constexpr int kRecordEmpty2 = 218;
constexpr int kRecordEmpty3 = 238;
constexpr int kRecordEndMarker = 258;

// Row file entry.
constexpr int kEntrySize = 260;
constexpr int kEntryTable = 0;
constexpr int kEntryTableWidth = 66;
constexpr int kEntryRecordOffset = 66;
constexpr int kEntryRecordOffsetWidth = 50;
constexpr int kEntryCopyOffset = 116;
constexpr int kEntryCopyOffsetWidth = 50;
constexpr int kEntryTransaction = 166;
constexpr int kEntryTransactionWidth = 40;
constexpr int kEntryVisible = 206;
constexpr int kEntrySelected = 208;
constexpr int kEntryNew = 210;
constexpr int kEntryLocked = 212;
constexpr int kEntryLockLength = 214;
constexpr int kEntryLockLengthWidth = 40;
constexpr int kEntryChanged = 254;
constexpr int kEntryDeleted = 256;
constexpr int kEntryStored = 258;

// Markers, written without terminator.
constexpr std::u16string_view kTableStart = u"<VOKDBTABLESTART>";
constexpr std::u16string_view kTableEnd = u"<VOKDBTABLEEND>";
constexpr std::u16string_view kRecordStart = u"<VOKRECORDHDRSTART>";
constexpr std::u16string_view kRecordEnd = u"<VOKRECORDHDREND>";

// Largest size of any file of the engine (offsets and sizes are signed 32-bit).
constexpr std::int64_t kMaxFileSize = 0x7FFFFFFF;

// RecordsetUpdate writes new records in runs of about this many bytes, and starts the disk on
// each run while it gathers the next.
constexpr std::size_t kAppendRun = 1u << 20;

// Field values are handled in a buffer of 1000 characters.
constexpr int kValueBufferCharacters = 1000;

inline std::u16string_view textView(const vokString& text)
{
    return { text.getBuffer(), static_cast<std::size_t>(text.length()) };
}

inline vokString toVokString(std::u16string_view text)
{
    return vokString(std::u16string(text).c_str());
}

// A number of the binary files (the journal, the index file), little-endian, read or written in
// place.
template <typename T>
T load(const std::uint8_t* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <typename T>
void store(std::uint8_t* bytes, T value)
{
    std::memcpy(bytes, &value, sizeof value);
}

// ---- Field accessors on a block in memory ---------------------------------------------------

// A text field's characters up to its terminator (or the field's end), copied out of the block.
// Fields are at most 66 bytes wide.
struct FieldText {
    char16_t characters[33] {};
    int length { 0 };
    std::u16string_view view() const { return { characters, static_cast<std::size_t>(length) }; }
};
FieldText readText(const std::uint8_t* block, int offset, int width);
// Writes the text cut to leave room for the terminator; the rest of the field becomes 0.
void writeText(std::uint8_t* block, int offset, int width, std::u16string_view text);
// A decimal field read as the engine's readers do: optional blanks and sign, leading digits;
// anything else reads as 0. Saturates instead of overflowing.
std::int64_t readNumber(const std::uint8_t* block, int offset, int width);
void writeNumber(std::uint8_t* block, int offset, int width, std::int64_t value);
bool readFlag(const std::uint8_t* block, int offset);
void writeFlag(std::uint8_t* block, int offset, bool set);
void writeMarker(std::uint8_t* block, int offset, std::u16string_view marker);
bool hasMarker(const std::uint8_t* block, int offset, std::u16string_view marker);

// Equality of two texts with A-Z and a-z mapped onto each other, as names are compared.
bool equalsIgnoringCase(std::u16string_view left, std::u16string_view right);

void initDatabaseHeader(std::uint8_t* block);

// What the close mark of a header says of a file of `size` bytes (rule 18): closed cleanly in
// this very state, closed in this state but cut short since, or neither (open, marked before
// marks, or changed since by something that kept no mark).
enum class CloseState { Closed,
    CutShort,
    NotClosed };
// What a close mark says when written.
enum class CloseMark { Open,
    Closed };
// What the mark "OPEN" says of the clean close the file has been open since (rule 22): that it
// is the one the file was found with, that it is the one the file named already, or nothing.
enum class OpenSince { Unknown,
    FoundClosed,
    Kept };
CloseState closeState(const std::uint8_t* header, std::int64_t size);
// The length a header's close mark names, 0 when none.
std::int64_t closedLength(const std::uint8_t* header);
// The header's mark set to "CLOSED" at `size` bytes, or to "OPEN" with what `since` says
// (rule 22); the header's change count and tag are the ones the mark takes.
void setCloseMark(std::uint8_t* header, CloseMark mark, std::int64_t size, OpenSince since = OpenSince::Unknown);
// Neither the close mark nor the copy mark, nor what rule 22 keeps.
void clearCloseMark(std::uint8_t* header);
// Rule 22: the length at the clean close a file left open has been open since, when its header
// names one that fits a file of `size` bytes; else 0. `since` takes that close's header (its
// tag and counts in place of the file's).
std::int64_t openSinceLength(const std::uint8_t* header, std::int64_t size, std::uint8_t* since);
// The bytes of each region of a file whose close left `length` bytes.
std::int64_t changedRegionBytes(std::int64_t length);
// The copy mark (rule 21): what made a file that relies on no journal, until an opening writes
// it. None in every other file.
enum class CopyMark { None,
    Backup,
    Rebuilt };
// Sets the mark; a backup's copy takes a fresh commit tag with it.
void setCopyMark(std::uint8_t* header, CopyMark mark);
CopyMark copyMark(const std::uint8_t* header);
void initTableStructureRecord(std::uint8_t* block);
void initRecordHeader(std::uint8_t* block);

// ---- Column lookup on a table structure record -----------------------------------------------

struct ColumnInfo {
    int index { -1 };
    int size { 0 };
    int offset { 0 }; // in characters
};

// Column count of a table structure record, or -1 when it is not 0 .. 255.
int columnCount(const std::uint8_t* table);
// The first column named like `name` ignoring case; false when there is none (or the count is
// damaged). Offsets sum the sizes of the columns before it.
bool findColumn(const std::uint8_t* table, std::u16string_view name, ColumnInfo* column);

// ---- File calls by 64-bit positions -----------------------------------------------------------

// The engine's own file calls: positions and sizes are 64-bit, a short transfer is a failure.
// The size is -1 when it cannot be had.
std::int64_t fileSize(plat::HANDLE handle);
bool seekTo(plat::HANDLE handle, std::int64_t offset);
bool readExactly(plat::HANDLE handle, void* buffer, std::int64_t count);
bool writeExactly(plat::HANDLE handle, const void* buffer, std::int64_t count);
// The count bytes written at `offset` in one call; the file's position afterwards is not known.
bool writeExactlyAt(plat::HANDLE handle, std::int64_t offset, const void* buffer, std::int64_t count);
// The count bytes read at `offset` in one call, as writeExactlyAt writes them.
bool readExactlyAt(plat::HANDLE handle, std::int64_t offset, void* buffer, std::int64_t count);
// The file's bytes and size reach the disk.
bool syncFile(plat::HANDLE handle);
// True when a file or folder of that path exists on the host.
bool hostFileExists(const vokString& path);

// Calls whose answer changes nothing saved, so they answer nothing:
//  - a close of a handle that was only read, whose writes a checked sync confirmed, or on a
//    path that fails already (the disk keeps what the sync confirmed, whatever close says);
//  - a removal of a file nothing relies on (a temporary, a copy that failed, a file of a state
//    its checks refuse): one that stays is cleared or refused again the next time it is met;
//  - the start of a sync, only a head start for the checked sync that follows.
void releaseFile(plat::HANDLE handle);
void removeLeftover(const vokString& path);
void removeLeftover(const std::filesystem::path& host);
void startSyncing(plat::HANDLE handle);

// The text of a failed write: `failure`, and when the disk was full, that it was ("… Failed:
// the disk is full."). Every write path of the engine, its backup and its rebuild says it so.
vokString writeFailureText(std::u16string_view failure, bool diskFull);

// ---- Write-through page cache over one file --------------------------------------------------

// Holds pages of a file the engine owns exclusively, at most as many as the memory limit lets
// (setPageCacheMemoryLimit); when a page must come in and none is free, the one least recently
// used (by a clock over the pages) leaves. Reads are served from the pages; every write goes to
// the file first and reaches the pages in memory only when it succeeded (rule 4).
class RollbackJournal;

// Runs of bytes by first offset: where each ends, and the run it is (what is left of it) of: where
// that run's bytes stand (in a journal, or a buffer of it), its first offset and count, and how
// many bytes stand there in compact form (0 when they stand as they are). paintRun lays the bytes
// from `from` to `to`, standing at `source`, over the runs they overlap, which are cut back.
struct PaintedRun {
    std::int64_t end;
    std::int64_t at;
    std::int64_t origin;
    std::uint32_t count;
    std::uint32_t stored;
};
using PaintedRuns = std::map<std::int64_t, PaintedRun>;
void paintRun(PaintedRuns* runs, std::int64_t from, std::int64_t to, std::int64_t source, std::uint32_t stored = 0);

// The most bytes of a run a journal holds in compact form (a page of the data file's cache).
constexpr std::uint32_t kCompactRunLimit = 64 * 1024;
// Appends the compact form of the count bytes to `into` (see the journal's format) and gives its
// size; 0, with nothing appended, when it would not be shorter than the bytes.
std::size_t compactRun(const std::uint8_t* bytes, std::size_t count, std::vector<std::uint8_t>* into);
// The count bytes whose compact form is the storedSize bytes `stored`, into `into`; false when
// those are not the compact form of count bytes.
bool expandRun(const std::uint8_t* stored, std::size_t storedSize, std::uint8_t* into, std::size_t count);

class CachedFile {
public:
    static constexpr std::uint32_t kPageSize = 64 * 1024;

    CachedFile() = default;
    CachedFile(const CachedFile&) = delete;
    CachedFile& operator=(const CachedFile&) = delete;

    // Starts caching the open handle; the handle stays the caller's. The memory limit in force
    // now holds until the next attach.
    void attach(plat::HANDLE handle, std::int64_t size);
    void detach();
    plat::HANDLE handle() const { return m_handle; }
    std::int64_t size() const { return m_size; }

    // Copies count bytes at offset; false when they do not lie wholly inside the file or the
    // file cannot be read.
    bool read(std::int64_t offset, void* buffer, std::int64_t count);
    // A pointer to count bytes at offset, valid until the next call on this cache (that call may
    // take the page out of memory); uses the scratch buffer when the bytes span pages. Null
    // under the same conditions as read.
    const std::uint8_t* view(std::int64_t offset, std::int64_t count, std::vector<std::uint8_t>* scratch);
    // The bytes at offset when their page is already in memory, else null; for prefetching.
    // Valid as a view is.
    const std::uint8_t* loaded(std::int64_t offset) const;
    // Writes at offset (the file may grow). While a unit is open the journal covers the bytes
    // first and the write is staged: the pages show it, the file takes it at the unit's next
    // sync of the journal (RollbackJournal::flush), which comes at the commit, or sooner when
    // the staged blocks outgrow the unit's limit. False when the write fails, would carry the
    // file past kMaxFileSize, or a sync failed before (rule 6); the file is then as the failed
    // call left it.
    bool write(std::int64_t offset, const void* buffer, std::int64_t count);
    // As write, without the journal's cover: for the header's id and counts (rules 13 and 17);
    // staged once the unit has started.
    bool writeUncovered(std::int64_t offset, const void* buffer, std::int64_t count);
    // The staged blocks go to the file in runs, in the order of their offsets; the pages already
    // show them. False when a write fails: the unit must then be rolled back.
    bool writeStaged();
    // As writeStaged, but only the runs of bytes the staged writes wrote, the last first, and
    // the header's stamps with the rest: for a unit the journal holds whole (rule 20).
    bool writeStagedRuns();
    // The staged blocks are dropped and the pages that showed them with them.
    void discardStaged();
    // The unit's staged runs went to the journal ahead of its commit (rule 20), their bytes at
    // the journal's offsets `at`: the pages show them from there, and memory lets them go.
    struct SpilledRun {
        std::int64_t offset;
        std::int64_t end;
        std::int64_t at;
        std::uint32_t stored; // in compact form, 0 when as they are
    };
    // With `committed` (the unit's last runs, at its commit) the staged blocks stay until
    // writeSpilledRuns has written them from memory.
    void spilled(plat::HANDLE journal, const std::vector<SpilledRun>& runs, bool committed = false);
    bool hasSpilled() const { return !m_spilled.empty(); }
    // As writeStagedRuns, for a unit that spilled: every byte it wrote, from the pages or the
    // staged blocks that show it, else read back from the journal.
    bool writeSpilledRuns();
    // The staged writes of a committed unit (rule 20) did not all reach the file: the pages keep
    // showing them, and the next write or sync writes them first.
    void keepBehind() { m_behind = true; }
    bool behind() const { return m_behind; }
    // The runs of bytes the unit's staged writes wrote, by first offset: their ends.
    const std::map<std::int64_t, std::int64_t>& stagedRanges() const { return m_stagedRanges; }
    // The bytes the staged writes leave from `start` to `end`, within one of stagedRanges.
    void copyStaged(std::int64_t start, std::int64_t end, std::uint8_t* into) const;
    // True when every block from `start` to `end` is staged (a staged block holds the bytes the
    // unit leaves in the whole block).
    bool stagedHolds(std::int64_t start, std::int64_t end) const;
    // As copyStaged, to the end of `into`.
    void appendStaged(std::int64_t start, std::int64_t end, std::vector<std::uint8_t>* into) const;
    // Appends at the end and gives the offset written at.
    bool append(const void* buffer, std::int64_t count, std::int64_t* offset);
    // From now on until detach the first write (of this attach and every later one) is preceded
    // by the close mark "OPEN", synced (rule 18), saying `since` (rule 22).
    void markBeforeWriting(OpenSince since);
    // The mark "OPEN" is written now unless it was; false when it could not be.
    bool markNow() { return !m_markPending || writeCloseMark(CloseMark::Open); }
    // True once the mark "OPEN" was written since markBeforeWriting.
    bool markedOpen() const { return m_markedOpen; }
    // Writes the close mark ("CLOSED" at the file's size) and syncs; false when the write or the
    // sync failed.
    bool writeCloseMark(CloseMark mark);

    // True while writes since the last sync may not have reached the disk.
    bool unsynced() const { return m_unsynced; }
    // True when a write since resetDiskFull failed for want of room on the disk.
    bool diskFull() const { return m_diskFull; }
    void resetDiskFull() { m_diskFull = false; }
    // True once a sync failed: the file takes no more writes (rule 6).
    bool syncFailed() const { return m_syncFailed; }
    // The writes so far reach the disk; false when the disk did not confirm them.
    bool sync();
    // Starts the disk on the writes so far without waiting for it.
    void startSync();
    // Every later write is first covered by the journal while a unit is open (rule 12).
    void setJournal(RollbackJournal* journal) { m_journal = journal; }
    // No write reaches the file any more (a rollback that could not be completed).
    void refuseWrites() { m_syncFailed = true; }
    // A rollback that could not write the file: the pages in memory take the pre-images, and
    // so does every page read from the file later; the file is taken to end at `size`, as the
    // next open will make it.
    void overlay(const std::vector<std::pair<std::int64_t, std::vector<std::uint8_t>>>& images, std::int64_t size);

    // While set, a long run of pages read one after another takes back the frames of its own
    // pages even while the cache has room: a read of a table larger than the cache reads its
    // pages once, and leaves the cache to the pages read more often. Where the file can be
    // mapped and the pages would show nothing but its bytes (no unit has written, nothing is
    // staged or laid over them), the read goes through a few views of the file instead of
    // copies; later reads inside them use them too, until a write or the next views. Each start
    // checks the file's length: a file another program cut is read from then on, not viewed.
    // The host reads ahead only of a run of pages loaded one after another and of a stream:
    // a scattered read (a walk of a chain, the records of a look-up) brings from the disk its
    // own pages, not the host's window after them, however large the file.
    void setStreaming(bool streaming);

    // Pages in memory now, and the most this opening keeps.
    std::size_t residentPages() const { return m_frames.size() - m_free.size(); }
    std::size_t pageLimit() const { return m_limit; }

private:
    using Page = std::array<std::uint8_t, kPageSize>;
    static constexpr std::int32_t kNoFrame = -1;
    // A page of memory and the file's page it holds (-1 for none).
    struct Frame {
        std::unique_ptr<Page> page;
        std::int64_t index { -1 };
        bool used { false }; // read since the clock last passed
    };

    Page* page(std::uint32_t index);
    bool put(std::int64_t offset, const void* buffer, std::int64_t count);
    // A frame to load a page into: a free one, a new one under the limit, else the clock's
    // victim, which leaves memory.
    std::int32_t takeFrame();
    // The frame to load the page into: takeFrame's, or in a long run of pages read one after
    // another while the cache is full, the frame of a page the run read a few pages before.
    std::int32_t takeFrameFor(std::uint32_t index);
    void release(std::int32_t frame);
    void releaseAll();
    void applyOverlay(std::uint32_t index);
    // The staged blocks that lie in the page go into its frame.
    void applyStaged(std::uint32_t index);
    bool stage(std::int64_t offset, const void* buffer, std::int64_t count);
    // Writes staged bytes at `start`, keeping the position and the file's size; false when the
    // write fails (diskFull says whether for want of room).
    bool putStaged(std::int64_t start, const std::uint8_t* bytes, std::int64_t count);
    bool staging() const;
    // The journal's sync failed or could not be written: what follows for this file.
    void journalFailed();
    void dropPages(std::int64_t offset, std::int64_t count);

    // The count bytes at offset in a view of the file (see setStreaming), mapped now when the
    // read streams; null when none serves.
    const std::uint8_t* mapped(std::int64_t offset, std::int64_t count);
    // True while the pages would show the file's bytes and nothing else.
    bool showsFile() const;
    // Before a write to the file, and when the file is cut or taken again: no view outlives
    // the bytes it shows.
    void dropViews() { m_views.clear(); }
    // Lets the host read ahead of the handle's reads, or asks it not to (see setStreaming).
    void readAhead(bool on);

    plat::HANDLE m_handle { plat::INVALID_HANDLE_VALUE };
    std::int64_t m_size { 0 }; // as the staged writes leave it
    std::int64_t m_fileSize { 0 }; // the file's own
    std::vector<std::int32_t> m_frameOf; // by page index: the frame that holds it, or kNoFrame
    std::vector<Frame> m_frames; // the memory stays for the next opening
    std::vector<std::int32_t> m_free; // frames that hold no page
    std::size_t m_hand { 0 };
    std::size_t m_limit { 2 };
    // The page read last: the next read is most often in it.
    std::int64_t m_lastIndex { -1 };
    // The page loaded last, how many loads before it followed each other, and the frames of the
    // last of them.
    static constexpr std::size_t kRunFrames = 4;
    std::int64_t m_lastMissed { -1 };
    std::size_t m_run { 0 };
    std::vector<std::int32_t> m_runFrames;
    bool m_streaming { false };
    bool m_readAhead { true }; // as the host was last told, as a new handle starts
    // The views of the file a streaming read mapped, the newest last: each of kViewSize bytes
    // from a multiple of it, and a page more, so that every record that starts in it and fits
    // in a page lies wholly inside it.
    static constexpr std::int64_t kViewSize = 2 << 20;
    static constexpr std::size_t kViews = 2;
    struct View {
        std::int64_t start { 0 };
        std::int64_t end { 0 };
        plat::FileView bytes;
    };
    std::vector<View> m_views;
    bool m_mapRefused { false }; // the file or its driver maps nothing: reads until the next attach
    std::uint64_t m_lostPages { 0 }; // plat::FileView::lostPages when the views were checked last
    Page* m_lastPage { nullptr };
    bool m_unsynced { false };
    bool m_syncFailed { false };
    RollbackJournal* m_journal { nullptr };
    bool m_diskFull { false };
    bool m_marking { false };
    bool m_markPending { false };
    bool m_markedOpen { false };
    OpenSince m_since { OpenSince::Unknown };
    // Pre-images that every page loaded from the file takes (overlay).
    std::vector<std::pair<std::int64_t, std::vector<std::uint8_t>>> m_overlay;
    // The unit's staged writes: by block number (of the journal's blocks), the block as the
    // unit leaves it.
    using Blocks = std::map<std::int64_t, std::vector<std::uint8_t>>;
    using Staged = Blocks::node_type;
    Blocks m_staged;
    // Blocks of units that ended, kept for the next ones (at most kSpareBlocks).
    static constexpr std::size_t kSpareBlocks = 16;
    std::vector<Staged> m_spareBlocks;
    // The staged writes end; their blocks go to the spares, of which at most `keep` stay.
    void clearStaged(std::size_t keep = kSpareBlocks);
    // The runs of bytes the staged writes wrote (see stagedRanges).
    std::map<std::int64_t, std::int64_t> m_stagedRanges;
    // The bytes of a run over more than one block, on their way to the file (writeStagedRuns).
    std::vector<std::uint8_t> m_runBytes;
    bool m_behind { false };
    // The unit's runs in the journal (spilled): where each ends and where its bytes stand in the
    // journal; a later run is painted over the ones it overlaps.
    PaintedRuns m_spilled;
    plat::HANDLE m_spillFile { plat::INVALID_HANDLE_VALUE };
    // The spilled runs that lie in the page go into its frame; false when the journal cannot
    // be read.
    bool applySpilled(std::uint32_t index);
    // The count bytes at `from` of a spilled run, read back from the journal (and expanded) into
    // `into`; false when they cannot be.
    bool readSpilled(const PaintedRun& run, std::int64_t from, std::int64_t count, std::uint8_t* into);
    std::vector<std::uint8_t> m_spillStored; // a compact run read back, and its bytes
    std::vector<std::uint8_t> m_spillExpanded;
    void dropSpilled();
    // The staged writes kept behind go to the file; false when they cannot.
    bool catchUp();
};

// The most a unit keeps staged (rule 5); a unit with more writes its runs to the journal ahead
// of its commit (rule 20). Tests set less (FileDbLimits.h).
constexpr std::size_t kUnitStagingLimit = 4u << 20;
// The memory the data file's pages may take, read at each open; at least two pages are always
// kept. Tests set less (FileDbLimits.h).
constexpr std::size_t kPageCacheMemoryLimit = 96u << 20;

// ---- The rollback journal ---------------------------------------------------------------------

// The journal of the unit of writes in progress (a transaction, or one operation outside a
// transaction): the data file's length, id and change count at the unit's start and the bytes
// of every block below that length that the unit is about to overwrite (the journal format and
// rules 11 to 17 above).
class RollbackJournal {
public:
    static constexpr int kHeaderSize = 512;
    static constexpr int kEntryHeaderSize = 16;
    static constexpr int kEntryTrailerSize = 8;
    static constexpr int kSyncRecordSize = 24;
    static constexpr std::int64_t kBlockSize = 4096;
    static constexpr int kPathCharacters = 232;

    RollbackJournal() = default;
    RollbackJournal(const RollbackJournal&) = delete;
    RollbackJournal& operator=(const RollbackJournal&) = delete;
    ~RollbackJournal();

    // The journal's path and the data file's; an open journal file (or the invalid handle)
    // becomes the journal's.
    void attach(const vokString& path, const vokString& dataPath, plat::HANDLE handle);
    // Closes the journal and deletes its file, which holds no unit, syncing its folder; true
    // when no journal file is left (deleted and its folder synced, or never made).
    bool detach();

    // A unit starts; nothing is written before the data file's first write.
    void open(std::int64_t dataLength);
    bool isOpen() const { return m_open; }
    // True once the unit has writes: they must be committed or rolled back.
    bool started() const { return m_started; }
    // True once a sync of the unit's journal let its writes reach the data file.
    bool dataTouched() const { return m_syncs > 0; }
    std::int64_t startLength() const { return m_startLength; }
    // Called before the data file takes count bytes at offset: at the first call the unit
    // starts; where units do not spill, the blocks of the region below the start length not kept
    // yet are kept in memory for the next sync (flush). False (the reason in `why`) when they
    // cannot be read.
    bool cover(CachedFile& data, std::int64_t offset, std::int64_t count);
    // The pre-images kept since the last sync go to the journal in one write and one sync, the
    // data file's change count is raised, then the data file takes its staged writes (rule 13).
    // With `commit`, the committed count and the unit's tag go with them (rule 14). The data file
    // is not synced. A unit that needs no earlier sync commits with commitInOne instead.
    bool flush(CachedFile& data, bool commit);
    // The unit's staging outgrew its limit: its staged runs go to the journal as the unit's,
    // written but not synced, and leave memory (rule 20); or, where units do not spill
    // (setUnitsSpill) or the unit has synced already, flush. False, the reason in `why`, when
    // the journal or the file could not take them.
    bool relieve(CachedFile& data);
    // After the commit's sync of the data file: the unit is over, its journal emptied and synced.
    // False when it could not be: the journal may still hold the unit (after a failed sync, as
    // far as the disk is concerned).
    bool finish();
    // True while the unit has had no sync of its own: its commit is commitInOne.
    bool inOne() const { return m_started && m_syncs == 0; }
    // Rule 20: the unit's runs not yet in the journal (all of them unless it spilled) and its end
    // are appended to the journal in one write and one sync (after a checkpoint when the journal
    // is full), then the data file takes every run of the unit without a sync; the unit is then
    // over and durable. False, the reason in `why`, when the
    // journal could not take the unit; after a failed sync of the journal (syncFailed) the disk
    // may hold it or not.
    bool commitInOne(CachedFile& data);
    // After a commitInOne whose journal sync failed: true when the unit's record was voided in
    // the journal (not synced), so that an open finds it void unless the power fails first.
    bool recordVoided() const { return m_voided; }
    // The data file was synced with every kept unit in it: the journal holds none any more.
    void settled();
    // As settled, before anything else is written over the journal (a next series, a unit's
    // pre-images, a file put in the data file's place): the spent series' header is voided on
    // the disk (rule 20). False when the disk did not confirm that; the data file then takes
    // no more writes (rule 6).
    bool retire(CachedFile& data);
    // The unit ends without anything written (nothing to undo).
    void forget();
    // The unit ends taken back before its writes reached the data file: they were only staged.
    void discard();
    // The unit was rolled back; `emptied` false when its journal could not be emptied: the
    // journal then keeps it for the next open and takes no other unit.
    void rolledBack(bool emptied);
    bool pending() const { return m_pending; }
    plat::HANDLE handle() const { return m_handle; }
    const std::string& why() const { return m_why; }
    // True when a sync of the journal (or of its folder) failed: the data file then takes no
    // more writes (rule 6), and what the journal holds on the disk is not known.
    bool syncFailed() const { return m_syncFailed; }
    // The pre-images written so far, by offset: a rollback that cannot write the file puts them
    // into the cache, so that the session shows what the next open will find.
    const std::vector<std::pair<std::int64_t, std::vector<std::uint8_t>>>& images() const { return m_images; }

private:
    bool startFile(CachedFile& data);
    // Appends the entry of the block at `start` to the buffer; false when it cannot be read.
    bool addEntry(CachedFile& data, std::int64_t start);
    // Writes the buffer with its sync record and syncs the journal.
    bool writeRecords(CachedFile& data);
    // Rule 20: the data file is synced; the journal's kept units are then spent, and the next
    // unit starts a series written over them.
    bool checkpoint(CachedFile& data);
    // Rule 20: the unit's mark, after the series' header when it starts one, goes to the buffer
    // unless it is in the journal already.
    bool beginUnitRecord(CachedFile& data);
    // The runs the staged writes wrote go to the buffer, with where their bytes will stand.
    void addStagedRuns(const CachedFile& data, std::vector<CachedFile::SpilledRun>* runs);
    void endUnit();

    vokString m_path;
    vokString m_dataPath;
    plat::HANDLE m_handle { plat::INVALID_HANDLE_VALUE };
    bool m_open { false };
    bool m_started { false };
    bool m_pending { false };
    std::int64_t m_startLength { 0 };
    std::int64_t m_startCount { 0 };
    std::int64_t m_end { 0 }; // the unit's records on the journal so far
    std::uint64_t m_nonce { 0 };
    std::uint32_t m_entries { 0 }; // entries written and synced
    std::uint32_t m_added { 0 }; // entries in the buffer
    std::uint32_t m_syncs { 0 };
    std::uint64_t m_checksum { 0 }; // of every byte written and synced
    std::vector<bool> m_kept; // by block number, below the start length
    std::vector<std::pair<std::int64_t, std::vector<std::uint8_t>>> m_images;
    std::vector<std::uint8_t> m_buffer; // records not written yet (the header before the first)
    std::vector<std::uint8_t> m_runBytes; // a staged run on its way to the buffer
    bool m_syncFailed { false };
    std::string m_why;
    // Rule 20: the series of units committed in one that the journal holds, which the data file
    // may not hold on the disk: its nonce, whose stamp its units give the data file's tag; the
    // units, where they end, and the checksum they end with.
    std::uint64_t m_series { 0 };
    std::int64_t m_databaseId { 0 };
    std::uint32_t m_units { 0 };
    std::int64_t m_unitsEnd { 0 };
    std::uint64_t m_unitsChecksum { 0 };
    bool m_voided { false };
    // The unit in flight's record in the series: where its mark stands (-1 while it is not in
    // the journal), where its next byte goes, its runs so far and their checksum.
    std::int64_t m_unitAt { -1 };
    std::int64_t m_unitNext { 0 };
    std::uint32_t m_unitRuns { 0 };
    std::uint64_t m_unitChecksum { 0 };
    // The journal file's size as the last commit left it, -1 when not known (a guess: it decides
    // only whether a commit grows the journal by a step).
    std::int64_t m_journalSize { -1 };
};

// A new database id for the header (rule 17): positive, random.
std::int64_t newDatabaseId();
// The header of a file that replaces this one (a rebuild's): its counts one more, no tag.
void raiseChangeCount(std::uint8_t* header);

// What an open (or a rollback) found in a journal file.
enum class JournalState {
    Empty, // it holds no unit
    RolledBack, // its unit was taken back and the journal emptied
    Unreadable, // it could not be read; nothing was written
    Mismatched, // written for another database file or another state of it; nothing was written
    Damaged, // not whole where it must be; nothing was written
    Failed, // the data file could not take it whole; the journal stays for the next open
    Committed, // its unit had been committed (a spent journal): nothing was taken back
    Completed, // it held committed units the data file lacked: they were written and synced
};
// Checks the journal whole against the data file (rule 15), then puts the pre-images back into
// the data file, cuts the data file to the start length, syncs it and empties the journal. A
// journal that fails a check is refused before anything is written; `why` says what failed.
// With `empty` false the journal is left as it is (a rollback after a failed sync: the next
// open applies it again). With `keepCommitted` false a unit the data file shows committed is
// taken back all the same (the session's own unit, whose commit did not answer). A journal of
// kept units is checked and written to the data file as rule 20 says.
JournalState applyJournal(plat::HANDLE journal, plat::HANDLE data, std::string* why, bool empty = true, bool keepCommitted = true);
// True when the journal holds no unit whatever the data file: it is empty, or its header sector
// is 0 bytes only (rule 12); false also when it cannot be read.
bool journalHoldsNothing(plat::HANDLE journal);
// Sets the checksums of a journal of kept units made by other means (the fuzz target's) to fit
// its bytes: of its header, then of every unit whose runs lie inside it, up to the first not.
void sealKeptUnits(std::vector<std::uint8_t>* journal);

// ---- The staged copies ------------------------------------------------------------------------

// The write file's content. Nothing but this opening ever reads it (the file is emptied when
// made and deleted at close), so it lives in memory in pages; when the pages outgrow the memory
// limit, the oldest ones go to the write file and come back when they are read (rule 5).
class StagingFile {
public:
    static constexpr std::uint32_t kPageSize = 64 * 1024;

    StagingFile() = default;
    StagingFile(const StagingFile&) = delete;
    StagingFile& operator=(const StagingFile&) = delete;

    // Starts staging; `make` makes the empty write file when the first page goes out (the
    // handle stays the caller's), the invalid handle when it cannot.
    void attach(std::function<plat::HANDLE()> make);
    void detach();
    // Forgets every staged copy; the memory stays for the next ones.
    void clear();
    std::int64_t size() const { return m_size; }

    // As CachedFile's.
    const std::uint8_t* view(std::int64_t offset, std::int64_t count, std::vector<std::uint8_t>* scratch);
    // Writes inside the staged bytes or right at their end. False when a page had to go to
    // the write file and could not, or when one could not come back; nothing has changed then.
    bool write(std::int64_t offset, const void* buffer, std::int64_t count);
    bool append(const void* buffer, std::int64_t count, std::int64_t* offset);
    // As write of `total` bytes: the count bytes of the buffer, then zeros.
    bool writePadded(std::int64_t offset, const void* buffer, std::int64_t count, std::int64_t total);

private:
    using Page = std::array<std::uint8_t, kPageSize>;
    struct Slot {
        std::unique_ptr<Page> page; // null while the page is in the write file only
        bool written { false }; // the write file holds the page as it is in memory
    };

    // The page in memory, brought back from the write file when needed, keeping the pages
    // keepFirst .. keepLast in memory; null on failure.
    Page* page(std::uint32_t index, std::uint32_t keepFirst, std::uint32_t keepLast);
    // Room for one more page in memory: sends the oldest pages outside keepFirst .. keepLast to
    // the write file.
    bool makeRoom(std::uint32_t keepFirst, std::uint32_t keepLast);

    plat::HANDLE m_handle { plat::INVALID_HANDLE_VALUE };
    std::function<plat::HANDLE()> m_make;
    std::int64_t m_size { 0 };
    std::vector<Slot> m_slots;
    std::vector<std::unique_ptr<Page>> m_spare; // pages in memory that hold nothing
    std::size_t m_resident { 0 };
    std::uint32_t m_oldest { 0 }; // no page below it is in memory
};

// ---- Structure checks --------------------------------------------------------------------------

// A decimal field as the writers write it: "-1" or digits, then a terminator inside the field.
bool wellFormedNumber(const std::uint8_t* block, int offset, int width);

// What is wrong with a table structure record (its markers, its count, its column sizes and the
// row size they add up to), or empty.
std::string tableDamage(const std::uint8_t* table);
// Makes a table structure record that the rebuild takes pass tableDamage: both markers, a
// column count that ends at the first column whose size is not a number, and the columns' sum
// as the row size.
void repairTable(std::uint8_t* table);

// The record chains, oldest record first, by the offset of their table structure record.
using ChainMap = std::unordered_map<std::int64_t, std::vector<std::int64_t>>;

// The check of rule 10 over the whole data file; what is wrong goes to `damage`, the chains it
// walked to `chains`.
enum class Structure { Sound,
    Damaged,
    Unreadable };
Structure checkStructure(CachedFile& data, ChainMap* chains, std::string* damage);
// Rule 10 for the header and the table structure records alone (and each table's link to its
// newest record): their offsets, newest first, to `tables`.
Structure checkTables(CachedFile& data, std::vector<std::int64_t>* tables, std::string* damage);
// Rule 10 for the record chain of a table structure record (a copy of the block), walked from
// its newest record down to the record `stop` (not walked; 0 for the whole chain): the records
// walked are appended to `records`, oldest first. A chain that does not reach `stop` is damaged.
Structure checkChain(CachedFile& data, const std::uint8_t* table, std::int64_t stop, std::vector<std::int64_t>* records,
    std::string* damage);
// Rule 10 for one record of the chain of a table structure record (a copy of the block): its
// markers, owner, flags, numbers and row, and a link that points back.
Structure checkRecord(CachedFile& data, const std::uint8_t* table, std::int64_t record, std::string* damage);

// ---- Validated block reads -------------------------------------------------------------------

// A record read from the data file or the write file: its header and its row, both checked to
// lie inside the file. Pointers stay valid until the next read of the same file.
struct RecordView {
    std::int64_t offset { -1 };
    const std::uint8_t* header { nullptr };
    const std::uint8_t* row { nullptr };
    int rowLength { 0 }; // characters, from the header's field 154
};

// A column of the engine's table buffer with its name folded to lower case, for lookups at
// memory speed.
struct CachedColumn {
    std::u16string foldedName;
    ColumnInfo info;
};

// The engine's caches over its open files and what it derived from its table buffer.
struct EngineFiles {
    CachedFile data;
    StagingFile write;
    RollbackJournal journal;
    std::vector<std::uint8_t> headerScratch;
    std::vector<std::uint8_t> rowScratch;
    std::vector<std::uint8_t> staged; // a copy being built
    std::vector<CachedColumn> columns;
    bool columnsValid { false };
    std::vector<int> columnIndex; // positions in `columns` by the hash of the folded name
    std::u16string tableName; // of the table in the engine's table buffer
    // Where each table's structure record lies, by its name with A-Z folded to a-z, as a walk of
    // the table chain from `tablesChainStart` found them; complete when that walk reached the
    // chain's end. A structure record keeps its offset and its name, so the map holds until the
    // chain gains a table (the header's chain start changes) or the file is cut back or replaced.
    std::unordered_map<std::u16string, std::int64_t> tableOffsets;
    std::int64_t tablesChainStart { -2 };
    bool tableOffsetsComplete { false };
    // Where the walk stopped: the last record it read and that record's link.
    std::int64_t tablesWalkFrom { 0 };
    std::int64_t tablesWalkLink { 0 };
    // Record chains, oldest record first, by the offset of their table structure record. A
    // chain changes only when a record is appended to its table.
    ChainMap chains;
    // True when `chains` holds every table's (the open walked them all); else a chain is walked
    // at its first use (rule 18).
    bool allChains { false };
    // True when the open found the file closed cleanly (rule 18).
    bool openedClosed { false };
    // Rule 22: the length of the clean close the file has been open since, 0 when not known;
    // the records appended to saved chains since, walked at open, with the saved newest record
    // they stand on, by table; the tables of saved chains that have records in regions written
    // in place since.
    std::int64_t sinceLength { 0 };
    struct ChainTail {
        std::int64_t stop { 0 };
        std::vector<std::int64_t> records;
    };
    std::unordered_map<std::int64_t, ChainTail> tails;
    std::vector<std::int64_t> touchedTables;
    // The chains of a file this engine has just rebuilt and synced, of the size it wrote; the
    // next open of that file takes them instead of walking and checking it again.
    ChainMap rebuiltChains;
    std::int64_t rebuiltSize { -1 };
    // The data file held without sharing by a rebuild or backup, for the next open to take as
    // it is: no other program can have the database between the maintenance and the open.
    plat::HANDLE heldDataFile { plat::INVALID_HANDLE_VALUE };
};

// A filter resolved against the table once per open.
struct PreparedFilter {
    enum class Operator { Greater,
        GreaterOrEqual,
        Less,
        LessOrEqual,
        Equal,
        NotEqual,
        StartsWith,
        EndsWith,
        Contains,
        Prefix,
        Other };
    Operator op { Operator::Other };
    bool numeric { false };
    bool hasColumn { false };
    ColumnInfo column;
    bool valueIsColumn { false };
    bool hasValueColumn { false };
    ColumnInfo valueColumn;
    std::u16string value; // trimmed and folded
    int valueNumber { 0 }; // its leading integer
};

// The characters of a column in a record's row, cut at the row's stored length and at the
// first zero character, at most kValueBufferCharacters - 1 of them, copied into buffer.
std::u16string_view columnText(const RecordView& record, const ColumnInfo& column, char16_t* buffer);

// True when a block of `size` bytes at an even `offset` lies after the header and inside the
// file (every block size is even, so every valid offset is).
bool blockFits(std::int64_t offset, std::int64_t size, std::int64_t fileSize);

// A chain link as stored: 0 when it ends the chain (below 1), else the offset. Links that do
// not point back below `from` or whose block would not fit are damage: -1.
std::int64_t followLink(std::int64_t link, std::int64_t from, std::int64_t blockSize, std::int64_t fileSize);

}
