<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutWindow</name>
    <message>
        <source>Not enough timers available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Cartridge</name>
    <message>
        <source>The hash cache is not used: %1 belongs to another user; hashes are kept in memory for this run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The hash cache is not used: others may write to %1; hashes are kept in memory for this run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown (0x%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (first release)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (entry %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open-source (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open-source, checks no check code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wrong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown; %1 by its boot code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown; read as %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; the name says %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>computing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real-time clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region-free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controller port %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clock rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot chip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stored check code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computed check code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CRC-32 (big-endian)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MD5 (big-endian)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHA-1 (big-endian)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MD5 (as stored)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHA-1 (as stored)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accessories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japan + North America</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brazil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>China</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Germany</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>North America</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>France</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gateway 64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Netherlands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Europe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Australia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scandinavia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cartridge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>64DD disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cartridge part of a disk game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>64DD expansion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pad with Rumble Pak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pad with Controller Pak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pad with Transfer Pak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>voice unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GameCube pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Randnet keyboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GameCube keyboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zip archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7z archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gzip archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rar archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tar archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>xz archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bzip2 archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zstd archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>big-endian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>byte-swapped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>little-endian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the iQue Player&apos;s boot code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Mini-IPL3 boot code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the chip&apos;s own code, its check cut out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hcs64&apos;s replacement boot code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xeno Crisis&apos;s own boot code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the HW1 boot code of the Turok E3 prototype</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the iQue&apos;s boot code reassembled by GNU as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iQue Paper Mario&apos;s font-only boot code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kuru Kuru Fever&apos;s boot code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tower &amp; Shaft&apos;s boot code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a homebrew boot code no source names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>libdragon&apos;s development build</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is a %1, not an image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is shorter than its boot code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the boot code is unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the open-source boot code checks none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the %1 chip&apos;s check code follows no published algorithm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the %1 chip&apos;s own code has its check cut out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>what %1 checks is not published</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fewer of its bytes could be read than its size says</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>counted with zero padding to 1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>counted with zero padding to 0x%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stored check code is wrong.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stored check code is wrong (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The check code matches; there is nothing to fix.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The check code matches (%1); there is nothing to fix.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot be checked, nothing can be written: %1, and a guessed chip would break the ROM.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot be checked, nothing can be written: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not hashed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not an image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; 1 folder skipped: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; %1 folders skipped: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open-source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>section [%1]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>game &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2, by the %3 form&apos;s %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not in any database: there is no name to give it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renames the file to &quot;%1&quot; in its folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>renamed to &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file has its database name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not in any database; not renamed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A database file could not be read; it was left out:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 database files could not be read; they were left out:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file manager could be started to show the folder %1; open it there by hand.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 byte (%2 Mbit)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes (%2 Mbit)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>verified good dump</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad dump</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>trainer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>overdump</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pirate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>listed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not in any database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EEPROM 4 Kbit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EEPROM 16 Kbit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SRAM 256 Kbit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FlashRAM 1 Mbit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controller Pak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rumble</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>controller pak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>transfer pak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHA-1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MD5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CRC-32 and size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>File not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is a directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharing violation: the file is in use by this or another program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read beyond end of file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk full: not all bytes could be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file is selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No output file is named.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is no 8 MiB or 16 MiB image; nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image changed since it was loaded; nothing was written. It is loaded again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file changed its length while it was converted; no output was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file inside the archive unpacks to more than 1 GiB, more than any cartridge holds; it is not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file inside the archive unpacks to more than 1,000 times its packed size; it is not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file inside the archive is named with &quot;..&quot; or from the root; it is not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file inside the archive is encrypted; it cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive is damaged: it is cut short, or its bytes do not match their check sums. Nothing was taken from it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive is of a kind, or packed by a method, that cannot be read here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive lists more than 10,000 files, or a directory of more than 16 MiB; it is not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive&apos;s files overlap one another, as in a zip bomb; it is not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive unpacks to more than 4 GiB, or more than 1,000 times its own size, in all; no more of it is read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive changed since its files were listed; nothing was taken from it. List it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This image is inside an archive; convert it out first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive holds no cartridge image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive holds several cartridge images, and none of them was chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file exists already; nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output is the image itself; choose another name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file&apos;s first word shows none of the three byte orders, so its order cannot be changed; only its pairs can be swapped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reading was cancelled; nothing was taken from the archive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System error %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is larger than any dump database; it was not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 holds a zero byte: this is no text file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 is neither a [section], a key=value pair nor a comment: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 sets a value before the first [section].</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 names a section that is no MD5 (32 hexadecimal digits): %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 holds a value its key cannot have: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1: the XML is damaged (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is no Logiqx datafile: its first element is &lt;%1&gt;, not &lt;datafile&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 declares an XML entity, which no datafile needs; the file was not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a DAT in ClrMamePro&apos;s text form; only the XML (Logiqx) form is read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file lists more dumps than any dump database; it was not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 holds a name longer than any dump&apos;s: %2; the file was not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is larger than 1 GiB, more than any cartridge holds; it is not searched.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The table file is larger than 4 MiB, more than any table needs; it is not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The table file is no text in UTF-8, UTF-16 or Shift-JIS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 is no table entry (HEX=text, /HEX for an end, *HEX for a line break): %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 holds a code of more than 16 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 holds a text of more than 1,024 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The table file holds more than 1,000,000 entries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The table file holds no entries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No text is given to find.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text cannot be written in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative search takes a word of at least 3 letters from A to Z, not all of them the same.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not valid UTF-8.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds a control character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds a slash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds a character that turns the direction of the text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds an invisible character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds a line or paragraph separator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it begins with a dot, which would hide the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it begins with a hyphen, which commands would take for an option.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is longer than a file name may be (%1 bytes with its extension).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database name cannot be a file name: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file named &quot;%1&quot; is in the folder already; nothing was renamed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list is full: the Strings window holds at most %1 lines and %2 characters. The search stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

File: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HitBytesView</name>
    <message>
        <source>Offset 0x%1   Address 0x%2   %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cant Open File !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only 8 MiB and 16 MiB images can be edited here; the Cartridge window shows this one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only characters of the header&apos;s 8-bit set (Latin-1) can be stored.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Patch</name>
    <message>
        <source>what the patches before it made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This patch is for an image of %1 bytes with CRC-32 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This patch is for an image with CRC-32 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; this file is %1, of %2 bytes, CRC-32 %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; this file is %1, CRC-32 %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; %1 has %2 bytes, CRC-32 %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; %1 has CRC-32 %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It matches in no byte order; nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cartridge ID %1, country %2, check code %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This patch is for the image with %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; %1 is shorter than a header.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; this file is %1, with %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; %1 has %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, source matched as stored, CRC-32 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, source matched as %2, CRC-32 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, source matched by its cartridge ID, country and check code; applied as stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, source matched by its cartridge ID, country and check code; applied to the %2 form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, applied to the %2 form; every window&apos;s checksum matched</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, applied as stored (the patch names no source)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, applied to the %2 form (the patch names no source)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, applied as stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, applied to the %2 form, as asked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; what it made matches its CRC-32</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The check code is right.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The check code was set; the patch left it wrong.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The check code is wrong; the patch checks nothing of what it made, so it was left as the patch made it (Fix Checksum sets it).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The check code is wrong; it was left as asked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrote %1: as stored, %2 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrote %1: %2, %3 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrote %1: %2, %3 bytes, from the images&apos; big-endian forms.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is no patch: it starts with the signature of none of IPS, UPS, BPS, xdelta and APS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This patch is of a kind that cannot be read here (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch is larger than any patch of a cartridge image could be; it is not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch is cut short: it ends at byte %1, before its own end. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch is damaged: window %1 (at byte %2) holds instructions that cannot be. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch is damaged at byte %1: it holds a record that cannot be. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch is damaged at byte %1: it reaches past the end of the image or of what it makes. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch is damaged at byte %1: it holds a number of more than 64 bits. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch claims to make more than 1 GiB, more than any cartridge holds; it is not applied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch is damaged: its own CRC-32 does not match its bytes. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch&apos;s sections are packed with %1, which cannot be read here; xdelta3 -S lzma or -S none makes one that can.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch brings a code table of its own, which cannot be read here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch is damaged: a section of window %1 does not unpack. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch does not fit %1: what window %2 made fails its checksum. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch is damaged: what it made does not match its target CRC-32. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image&apos;s first word shows none of the three byte orders, so it is patched and written only as it is stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image is larger than 1 GiB, more than any cartridge holds; it is not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPS reaches only the first 16 MiB, and this image is larger; make a BPS or UPS patch instead.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PatchWindow</name>
    <message>
        <source>Patch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply patches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Image :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patc&amp;hes :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;dd...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do&amp;wn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write a&amp;s :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image&apos;s own order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Big-endian (.z64)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte-swapped (.v64)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Little-endian (.n64)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set a wrong chec&amp;k code after a checked result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Output :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make a patch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ori&amp;ginal :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifi&amp;ed :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Format :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BPS (moved data costs a few bytes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPS (up to 16 MiB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Patch file :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Make</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image to patch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the patched image to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The original image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The modified image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the patch to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patches to apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patches (*.ips *.ups *.bps *.xdelta *.vcdiff *.delta *.aps);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 exists already. Replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the image…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applying %1 (%2 of %3)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparing the images…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cartwerk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version 0.2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by Quorbel and the crew</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This program is for use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at Ur own risk !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-----------------------------------</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compiled: 02.03.1997</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greets fly out to :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all cartridge tinkerers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and to all who deserve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Member: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-----------------------------------------------------------</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorbel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code and design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirtak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header research</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vessna</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tobrin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte swapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Olvida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>String parser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zanfir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta testing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brolla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ixtel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moral support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Homepage:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://cartwerk.example.org/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eMail:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>crew@cartwerk.example.org</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Him &gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCartridgeBox</name>
    <message>
        <source>Cartridge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte order :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>—</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game code :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revision :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Homebrew header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real-time clock :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region-free :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controller port 1 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controller port 2 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controller port 3 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controller port 4 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clock rate :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot address :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library version :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot chip :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stored check code :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computed check code :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check code :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fix Checksum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hashes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CRC-32 (big-endian) :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MD5 (big-endian) :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHA-1 (big-endian) :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MD5 (as stored) :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHA-1 (as stored) :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accessories :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rename to Database Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file is loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCollectionBox</name>
    <message>
        <source>Collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Include sub-directories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Filter :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan the directory again (F5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rescan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listing %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, 1 image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: reading headers, %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: hashing, %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; %1 hashed, %2 from the cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of 1 file shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 files shown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDatabaseReport</name>
    <message>
        <source>&amp;Databases...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THauptF</name>
    <message>
        <source>Cartwerk by Quorbel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wanna edit something in the header of a module ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- DO iT ! ;-]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module Name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manufacturer :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nintendo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Europe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>America</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>128 Mbit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>64 Mbit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cart ID :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motorola 2 Intel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This part will convert your N64-file from the Motorola</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Big Endian) to the Intel (Little Endian) Notation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Output:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Write as :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pairs swapped (.i64)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Big-endian (.z64)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte-swapped (.v64)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Little-endian (.n64)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>String Parser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This nice feature will browse through a  file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and search for Ascii-strings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbers Allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special Chars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte Flip (Intel)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At least ? chars :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to File :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Databases...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit :-(</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;iN2Mo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+F2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Binfilter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cartridge Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ollection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+F5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Patch...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+F6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find &amp;Text...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+F7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading cancelled; nothing was selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion cancelled; nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This part will write your N64-file in big-endian order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(.z64), the cartridge&apos;s own, from any known order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This part will write your N64-file byte-swapped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(.v64): the two bytes of every 16-bit pair exchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This part will write your N64-file in little-endian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>order (.n64): every 32-bit word reversed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search cancelled; no export was written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TImageChooser</name>
    <message>
        <source>Choose an Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive holds several images. Which one is to be read?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds several cartridge images. Which one is to be read?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TStringBox</name>
    <message>
        <source>Strings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextFinderWindow</name>
    <message>
        <source>Text Finder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;ncoding :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All at once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift-JIS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EUC-JP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTF-16BE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTF-16LE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Table file :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;At least :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> chars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Drop repeats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;List Texts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;ind :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Relative search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Filter :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular e&amp;xpression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Table...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texts found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a table file first (Browse..., or drop one on the window).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the image…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 text found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 texts found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The filter is no regular expression.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab-separated text (*.tsv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The table is saved; List Texts reads the image with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table files (*.tbl);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a table file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bytes of the Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bytes of the text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextRunModel</name>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cartwerk</name>
    <message>
        <source>Show this help and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit, convert and search Nintendo 64 cartridge images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file to load (its directory is shown), or a directory to show.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only one file or directory can be opened</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>Show this help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An image file (.z64, .v64, .n64), or any other file; an archive (zip, 7z, rar, tar, .gz, .xz, .bz2, .zst) of images, or ARCHIVE::MEMBER for one file inside it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is empty: no directory is named</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is empty: no file is named</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 (see cartwerk-cli %1 --help)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every fact the Cartridge window shows, as text or JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>whether each image&apos;s check code is right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>write the right check code, as Fix Checksum does</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>write images in another byte order, or with their pairs swapped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list the readable text of an image, as the String Parser does</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list the text of an image in every encoding, as the Text Finder does</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>find a text in every encoding at once, or a word by relative search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>what the dump databases say of each file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give each file its database name, as Rename to Database Name does</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Collection window&apos;s table of a directory, as text, CSV or JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>apply IPS, UPS, BPS, xdelta and APS patches to an image of any byte order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>make a BPS, UPS or IPS patch from an original and a modified image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file exists already; nothing was written (--force replaces it).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output is the image itself; choose another name (give -o).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2) already; nothing written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes each FILE in the byte order asked, beside it under the order&apos;s extension
(.z64, .v64, .n64, or .i64 for swap-pairs) in place of its own. An existing output
is kept unless --force is given, and is replaced only once the new file is whole.
A FILE in the order asked already, whose output would be itself, is left as it is.
An archive (zip, 7z, rar, tar, .gz, .xz, .bz2, .zst) is each image inside it, written
beside the archive under the image&apos;s own name; ARCHIVE::MEMBER names one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>z64 (big-endian), v64 (byte-swapped), n64 (little-endian), which need a file whose first word shows its order, or swap-pairs (the two bytes of every 16-bit pair exchanged, for any file).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write to OUT instead (one FILE only).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace an existing output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--to z64, v64, n64 or swap-pairs is needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no order; z64, v64, n64 or swap-pairs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no FILE to convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-o OUT is empty: no output is named</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-o names the output of one FILE only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An earlier FILE of this command was written to %1; nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-o names the output of one image only; the archive holds several</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file changed while it was checked; nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>would write %1 over %2 (stored at %3: %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wrote %1 over %2 (stored at %3: %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>would write %1 over %2, %3 (stored at %4: %5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wrote %1 over %2, %3 (stored at %4: %5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes into each FILE the check code its boot chip computes, where the stored one is
wrong, as Fix Checksum does: in place, in the file&apos;s own byte order, under the same
lock and read-only rules, and only where the chip is known (never a guess). Exit
status 0 when all are written or right, 1 when any cannot be checked, 2 on errors.
An image inside an archive is refused: convert it out first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Say what would be written, and write nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no FILE is given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Says what the dump databases say of each FILE, as the Cartridge window&apos;s Database group
does: its name, its status and which database, entry, form and hash knew it. The
databases are the window&apos;s: the system&apos;s mupen64plus.ini and every .ini, .dat and .xml
file in $XDG_DATA_HOME/cartwerk/databases. Exit status 0 when every file is known and
no bad dump, 1 when any is unknown or a bad dump, 2 on errors (also a database file
that cannot be read, which is left out).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One JSON array, an object per file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prints every fact the Cartridge window shows of each FILE, as &apos;Label: value&apos; lines
(a block per file), or with --json one array of an object per file. An archive
(zip, 7z, rar, tar, .gz, .xz, .bz2, .zst) is each image inside it, named
ARCHIVE » MEMBER; ARCHIVE::MEMBER names one file inside it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave out the hashes, which read every file whole.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prints the Collection window&apos;s table of DIR: a row per file (the file list&apos;s files),
with its header, the hashes of the images and what the dump databases call them.
Aligned columns without the hashes, --csv as the window&apos;s Export writes it, or --json
one array of an object per file. Exit status 0, or 2 when DIR or any file cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV, as the Collection window exports it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include the files of every sub-directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no DIR is given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one DIR only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--json or --csv, not both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>folder skipped: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard output could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Name one as ARCHIVE::MEMBER.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applies each PATCH (IPS, UPS, BPS, xdelta or APS) in turn to IMAGE, stored in any byte order,
the next one to what the one before made, and writes the result to a new file, by default
beside IMAGE under the last patch&apos;s name with the order&apos;s extension, in IMAGE&apos;s own order.
A patch that names its source (the CRC-32 of UPS and BPS, the header of APS) is applied in
the order IMAGE matches it in; the others big-endian (xdelta: in the order whose window
checksums match). After a checked result a wrong check code is set where the boot chip is
known. An existing output is kept unless --force is given. Exit status 0 when it was
written, 1 when a patch does not fit the image, 2 on any other failure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image (an archive of one image, or ARCHIVE::MEMBER), then the patches in the order to apply.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the result as z64 (big-endian), v64 (byte-swapped) or n64 (little-endian) instead of IMAGE&apos;s own order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write to OUT instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave a wrong check code as the patches made it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply every patch to IMAGE in this order (z64, v64 or n64); a patch that names its source is still checked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an IMAGE and at least one PATCH are needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no order; z64, v64 or n64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makes a patch that turns ORIGINAL into MODIFIED, each stored in any byte order and compared in
their big-endian form, as patches are shared: BPS (the default; moved data costs a few bytes),
UPS, or IPS (for images of up to 16 MiB). By default it goes beside MODIFIED under its name
with the format&apos;s extension; an existing file is kept unless --force is given. Exit status 0
when it was written, 2 otherwise.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The original image and the modified one (each an archive of one image, or ARCHIVE::MEMBER).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bps (the default), ups or ips.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the patch to OUT instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an ORIGINAL and a MODIFIED image are needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no format; bps, ups or ips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file changed while it was identified; nothing was renamed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gives each FILE the name its database entry has, with the extension of its byte order
(.z64, .v64, .n64), in its own folder, as Rename to Database Name does: under the same
lock and read-only rules, and never over an existing file. Exit status 0 when every
file has its database name now, 1 when any is in no database, 2 on errors (a rename
refused, a database file that cannot be read).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists every run of readable characters of FILE as &apos;OFFSET : TEXT&apos;, one a line, as the
String Parser lists and exports them (with LF line ends). An archive (zip, 7z,
rar, tar, .gz, .xz, .bz2, .zst) is read for the one image inside it; ARCHIVE::MEMBER names one of several.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At least MIN characters a run (default 6; $ and hex digits allowed).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exchange the two bytes of every 16-bit pair of what is read (the String Parser&apos;s Byte Flip ticked). Without it or --no-byte-flip, as the String Parser sets the box for the file: ticked for a .v64, cleared for a .z64, a .n64 (read word by word reversed, as its big-endian form) and a file of unknown order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte Flip cleared, whatever the file&apos;s order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digits are readable too.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The other characters of 0x20 to 0x60 are readable too.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one FILE is searched at a time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--byte-flip and --no-byte-flip exclude each other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ascii, shift-jis, euc-jp, utf-8, utf-16be, utf-16le, all (the default: every one but a table at once, each line saying which), or table:FILE for a table file (.tbl, HEX=text lines).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no encoding (ascii, shift-jis, euc-jp, utf-8, utf-16be, utf-16le, all, table:FILE)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists the runs of text of FILE as the Text Finder does, one a line: the offset in the
big-endian image and the cartridge address (0xB0000000 + offset), both in hex, the
encoding and the text, whole. A .v64 or .n64 gives the same lines as its .z64. Control
characters of a text (a table&apos;s line breaks) show as \xNN, C1 controls and marks that
reorder a line as \uNNNN. Exit status 0 when any run is found, 1 when none is, 2 on
errors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At least MIN characters a run (default 6).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave out runs of nothing but white space, or of one character again and again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One JSON array, an object per run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab-separated, a line of titles first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one FILE is read at a time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--json and --tsv exclude each other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no number of characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finds TEXT in FILE in every encoding at once (or the one --encoding names), one line a
hit: its offset in the big-endian image and its cartridge address, in hex, the
encoding and the run of text that holds it. With --relative, TEXT is a word of letters
found wherever the bytes rise and fall like its letters, as in games with codes of
their own; each hit adds the table it implies. Exit status 0 when found, 1 when not,
2 on errors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEXT is the text to find (UTF-8), FILE an image, an archive or ARCHIVE::MEMBER.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative search: TEXT is a word of at least 3 letters A to Z (in capitals, the table it implies is in capitals too).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One JSON array, an object per hit; a relative hit adds &quot;table&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEXT and one FILE are wanted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--relative reads the game&apos;s own codes; it takes no --encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEXT is no UTF-8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ok (%1, as the %2 computes it, %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ok (%1, as the %2 computes it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wrong (stored %1, the %2 computes %3, %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wrong (stored %1, the %2 computes %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checks the check code of each FILE against the one its boot chip computes, one line a
file: &apos;ok&apos;, &apos;wrong&apos; or &apos;unknown&apos; (the chip is unknown, or the file no image), with the
reason. Exit status 0 when all are ok, 1 when any is wrong or unknown, 2 when any
cannot be read. An archive is each image inside it; ARCHIVE::MEMBER names one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: cartwerk-cli COMMAND [options] FILE...
The rules of Cartwerk for Nintendo 64 cartridge images, for scripts.

Commands:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
&apos;cartwerk-cli COMMAND --help&apos; tells more; --version shows the version.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no command &apos;%1&apos; (see cartwerk-cli --help)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
