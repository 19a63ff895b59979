<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutWindow</name>
    <message>
        <source>Not enough timers available</source>
        <translation>Nicht genug Timer verfügbar</translation>
    </message>
</context>
<context>
    <name>Cartridge</name>
    <message>
        <source>The hash cache is not used: %1 belongs to another user; hashes are kept in memory for this run.</source>
        <translation>Der Hash-Cache wird nicht benutzt: %1 gehört einem anderen Benutzer; die Hashes werden für diesen Lauf im Speicher gehalten.</translation>
    </message>
    <message>
        <source>The hash cache is not used: others may write to %1; hashes are kept in memory for this run.</source>
        <translation>Der Hash-Cache wird nicht benutzt: andere dürfen in %1 schreiben; die Hashes werden für diesen Lauf im Speicher gehalten.</translation>
    </message>
    <message>
        <source>unknown (0x%1)</source>
        <translation>unbekannt (0x%1)</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>unknown category</source>
        <translation>unbekannte Art</translation>
    </message>
    <message>
        <source>%1 (first release)</source>
        <translation>%1 (erste Ausgabe)</translation>
    </message>
    <message>
        <source>unknown (%1)</source>
        <translation>unbekannt (%1)</translation>
    </message>
    <message>
        <source>%1 (entry %2)</source>
        <translation>%1 (Einsprung %2)</translation>
    </message>
    <message>
        <source>open-source (%1)</source>
        <translation>Open Source (%1)</translation>
    </message>
    <message>
        <source>open-source, checks no check code</source>
        <translation>Open Source, prüft keine Prüfsumme</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>matches</source>
        <translation>stimmt</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>falsch</translation>
    </message>
    <message>
        <source>cannot be checked</source>
        <translation>nicht prüfbar</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>unknown; %1 by its boot code</source>
        <translation>unbekannt; %1 nach seinem Boot-Code</translation>
    </message>
    <message>
        <source>unknown; read as %1</source>
        <translation>unbekannt; gelesen als %1</translation>
    </message>
    <message>
        <source>%1; the name says %2</source>
        <translation>%1; der Name sagt %2</translation>
    </message>
    <message>
        <source>computing…</source>
        <translation>wird berechnet…</translation>
    </message>
    <message>
        <source>Byte order</source>
        <translation>Byte-Reihenfolge</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Game code</source>
        <translation>Spielcode</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Revision</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Save type</source>
        <translation>Speichertyp</translation>
    </message>
    <message>
        <source>Real-time clock</source>
        <translation>Echtzeituhr</translation>
    </message>
    <message>
        <source>Region-free</source>
        <translation>Regionsfrei</translation>
    </message>
    <message>
        <source>Controller port %1</source>
        <translation>Controller-Port %1</translation>
    </message>
    <message>
        <source>Clock rate</source>
        <translation>Taktrate</translation>
    </message>
    <message>
        <source>Boot address</source>
        <translation>Boot-Adresse</translation>
    </message>
    <message>
        <source>Library version</source>
        <translation>Bibliotheksversion</translation>
    </message>
    <message>
        <source>Boot chip</source>
        <translation>Boot-Chip</translation>
    </message>
    <message>
        <source>Stored check code</source>
        <translation>Gespeicherte Prüfsumme</translation>
    </message>
    <message>
        <source>Computed check code</source>
        <translation>Berechnete Prüfsumme</translation>
    </message>
    <message>
        <source>Check code</source>
        <translation>Prüfsumme</translation>
    </message>
    <message>
        <source>CRC-32 (big-endian)</source>
        <translation>CRC-32 (Big-Endian)</translation>
    </message>
    <message>
        <source>MD5 (big-endian)</source>
        <translation>MD5 (Big-Endian)</translation>
    </message>
    <message>
        <source>SHA-1 (big-endian)</source>
        <translation>SHA-1 (Big-Endian)</translation>
    </message>
    <message>
        <source>MD5 (as stored)</source>
        <translation>MD5 (wie gespeichert)</translation>
    </message>
    <message>
        <source>SHA-1 (as stored)</source>
        <translation>SHA-1 (wie gespeichert)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Accessories</source>
        <translation>Zubehör</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Beta</source>
        <translation>Beta</translation>
    </message>
    <message>
        <source>Japan + North America</source>
        <translation>Japan + Nordamerika</translation>
    </message>
    <message>
        <source>Brazil</source>
        <translation>Brasilien</translation>
    </message>
    <message>
        <source>China</source>
        <translation>China</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>Deutschland</translation>
    </message>
    <message>
        <source>North America</source>
        <translation>Nordamerika</translation>
    </message>
    <message>
        <source>France</source>
        <translation>Frankreich</translation>
    </message>
    <message>
        <source>Gateway 64</source>
        <translation>Gateway 64</translation>
    </message>
    <message>
        <source>Netherlands</source>
        <translation>Niederlande</translation>
    </message>
    <message>
        <source>Italy</source>
        <translation>Italien</translation>
    </message>
    <message>
        <source>Japan</source>
        <translation>Japan</translation>
    </message>
    <message>
        <source>Korea</source>
        <translation>Korea</translation>
    </message>
    <message>
        <source>Canada</source>
        <translation>Kanada</translation>
    </message>
    <message>
        <source>Europe</source>
        <translation>Europa</translation>
    </message>
    <message>
        <source>Spain</source>
        <translation>Spanien</translation>
    </message>
    <message>
        <source>Australia</source>
        <translation>Australien</translation>
    </message>
    <message>
        <source>Scandinavia</source>
        <translation>Skandinavien</translation>
    </message>
    <message>
        <source>cartridge</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>64DD disk</source>
        <translation>64DD-Diskette</translation>
    </message>
    <message>
        <source>cartridge part of a disk game</source>
        <translation>Modulteil eines Diskettenspiels</translation>
    </message>
    <message>
        <source>64DD expansion</source>
        <translation>64DD-Erweiterung</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>pad</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>pad with Rumble Pak</source>
        <translation>Controller mit Rumble Pak</translation>
    </message>
    <message>
        <source>pad with Controller Pak</source>
        <translation>Controller mit Controller Pak</translation>
    </message>
    <message>
        <source>pad with Transfer Pak</source>
        <translation>Controller mit Transfer Pak</translation>
    </message>
    <message>
        <source>mouse</source>
        <translation>Maus</translation>
    </message>
    <message>
        <source>voice unit</source>
        <translation>Spracheinheit</translation>
    </message>
    <message>
        <source>GameCube pad</source>
        <translation>GameCube-Controller</translation>
    </message>
    <message>
        <source>Randnet keyboard</source>
        <translation>Randnet-Tastatur</translation>
    </message>
    <message>
        <source>GameCube keyboard</source>
        <translation>GameCube-Tastatur</translation>
    </message>
    <message>
        <source>zip archive</source>
        <translation>zip-Archiv</translation>
    </message>
    <message>
        <source>7z archive</source>
        <translation>7z-Archiv</translation>
    </message>
    <message>
        <source>gzip archive</source>
        <translation>gzip-Archiv</translation>
    </message>
    <message>
        <source>rar archive</source>
        <translation>rar-Archiv</translation>
    </message>
    <message>
        <source>tar archive</source>
        <translation>tar-Archiv</translation>
    </message>
    <message>
        <source>xz archive</source>
        <translation>xz-Archiv</translation>
    </message>
    <message>
        <source>bzip2 archive</source>
        <translation>bzip2-Archiv</translation>
    </message>
    <message>
        <source>zstd archive</source>
        <translation>zstd-Archiv</translation>
    </message>
    <message>
        <source>big-endian</source>
        <translation>Big-Endian</translation>
    </message>
    <message>
        <source>byte-swapped</source>
        <translation>byte-vertauscht</translation>
    </message>
    <message>
        <source>little-endian</source>
        <translation>Little-Endian</translation>
    </message>
    <message>
        <source>the iQue Player&apos;s boot code</source>
        <translation>der Boot-Code des iQue Player</translation>
    </message>
    <message>
        <source>the Mini-IPL3 boot code</source>
        <translation>der Mini-IPL3-Boot-Code</translation>
    </message>
    <message>
        <source>the chip&apos;s own code, its check cut out</source>
        <translation>der eigene Code des Chips, ohne seine Prüfung</translation>
    </message>
    <message>
        <source>hcs64&apos;s replacement boot code</source>
        <translation>der Ersatz-Boot-Code von hcs64</translation>
    </message>
    <message>
        <source>Xeno Crisis&apos;s own boot code</source>
        <translation>der eigene Boot-Code von Xeno Crisis</translation>
    </message>
    <message>
        <source>the HW1 boot code of the Turok E3 prototype</source>
        <translation>der HW1-Boot-Code des Turok-E3-Prototyps</translation>
    </message>
    <message>
        <source>the iQue&apos;s boot code reassembled by GNU as</source>
        <translation>der mit GNU as neu assemblierte Boot-Code des iQue</translation>
    </message>
    <message>
        <source>iQue Paper Mario&apos;s font-only boot code</source>
        <translation>der Nur-Schrift-Boot-Code von iQue Paper Mario</translation>
    </message>
    <message>
        <source>Kuru Kuru Fever&apos;s boot code</source>
        <translation>der Boot-Code von Kuru Kuru Fever</translation>
    </message>
    <message>
        <source>Tower &amp; Shaft&apos;s boot code</source>
        <translation>der Boot-Code von Tower &amp; Shaft</translation>
    </message>
    <message>
        <source>a homebrew boot code no source names</source>
        <translation>ein Homebrew-Boot-Code, den keine Quelle nennt</translation>
    </message>
    <message>
        <source>libdragon&apos;s development build</source>
        <translation>der Entwicklungsstand von libdragon</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>the file is a %1, not an image</source>
        <translation>die Datei ist ein %1, kein Image</translation>
    </message>
    <message>
        <source>the file is shorter than its boot code</source>
        <translation>die Datei ist kürzer als ihr Boot-Code</translation>
    </message>
    <message>
        <source>the boot code is unknown</source>
        <translation>der Boot-Code ist unbekannt</translation>
    </message>
    <message>
        <source>the open-source boot code checks none</source>
        <translation>der Open-Source-Boot-Code prüft keine</translation>
    </message>
    <message>
        <source>the %1 chip&apos;s check code follows no published algorithm</source>
        <translation>die Prüfsumme des Chips %1 folgt keinem veröffentlichten Verfahren</translation>
    </message>
    <message>
        <source>the %1 chip&apos;s own code has its check cut out</source>
        <translation>dem eigenen Code des Chips %1 fehlt seine Prüfung</translation>
    </message>
    <message>
        <source>what %1 checks is not published</source>
        <translation>was %1 prüft, ist nicht veröffentlicht</translation>
    </message>
    <message>
        <source>fewer of its bytes could be read than its size says</source>
        <translation>es konnten weniger Bytes gelesen werden, als ihre Größe angibt</translation>
    </message>
    <message>
        <source>counted with zero padding to 1 MiB</source>
        <translation>mit Nullen auf 1 MiB aufgefüllt gezählt</translation>
    </message>
    <message>
        <source>counted with zero padding to 0x%1 bytes</source>
        <translation>mit Nullen auf 0x%1 Bytes aufgefüllt gezählt</translation>
    </message>
    <message>
        <source>The stored check code is wrong.</source>
        <translation>Die gespeicherte Prüfsumme ist falsch.</translation>
    </message>
    <message>
        <source>The stored check code is wrong (%1).</source>
        <translation>Die gespeicherte Prüfsumme ist falsch (%1).</translation>
    </message>
    <message>
        <source>The check code matches; there is nothing to fix.</source>
        <translation>Die Prüfsumme stimmt; es gibt nichts zu korrigieren.</translation>
    </message>
    <message>
        <source>The check code matches (%1); there is nothing to fix.</source>
        <translation>Die Prüfsumme stimmt (%1); es gibt nichts zu korrigieren.</translation>
    </message>
    <message>
        <source>Cannot be checked, nothing can be written: %1, and a guessed chip would break the ROM.</source>
        <translation>Nicht prüfbar, nichts kann geschrieben werden: %1, und ein geratener Chip würde das ROM zerstören.</translation>
    </message>
    <message>
        <source>Cannot be checked, nothing can be written: %1.</source>
        <translation>Nicht prüfbar, nichts kann geschrieben werden: %1.</translation>
    </message>
    <message>
        <source>not hashed</source>
        <translation>nicht gehasht</translation>
    </message>
    <message>
        <source>not read</source>
        <translation>nicht gelesen</translation>
    </message>
    <message>
        <source>not an image</source>
        <translation>kein Image</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Database name</source>
        <translation>Datenbankname</translation>
    </message>
    <message>
        <source>; 1 folder skipped: %1</source>
        <translation>; 1 Ordner übersprungen: %1</translation>
    </message>
    <message>
        <source>; %1 folders skipped: %2</source>
        <translation>; %1 Ordner übersprungen: %2</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> und %1 weitere</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>open-source</source>
        <translation>Open Source</translation>
    </message>
    <message>
        <source>section [%1]</source>
        <translation>Abschnitt [%1]</translation>
    </message>
    <message>
        <source>game &quot;%1&quot;</source>
        <translation>Spiel „%1“</translation>
    </message>
    <message>
        <source>%1, %2, by the %3 form&apos;s %4</source>
        <translation>%1, %2, nach %4 der Form %3</translation>
    </message>
    <message>
        <source>Not in any database: there is no name to give it.</source>
        <translation>In keiner Datenbank: es gibt keinen Namen für sie.</translation>
    </message>
    <message>
        <source>Renames the file to &quot;%1&quot; in its folder.</source>
        <translation>Benennt die Datei in ihrem Ordner in „%1“ um.</translation>
    </message>
    <message>
        <source>renamed to &quot;%1&quot;</source>
        <translation>umbenannt in „%1“</translation>
    </message>
    <message>
        <source>The file has its database name.</source>
        <translation>Die Datei hat ihren Datenbanknamen.</translation>
    </message>
    <message>
        <source>not in any database; not renamed</source>
        <translation>in keiner Datenbank; nicht umbenannt</translation>
    </message>
    <message>
        <source>A database file could not be read; it was left out:</source>
        <translation>Eine Datenbankdatei konnte nicht gelesen werden; sie wurde ausgelassen:</translation>
    </message>
    <message>
        <source>%1 database files could not be read; they were left out:</source>
        <translation>%1 Datenbankdateien konnten nicht gelesen werden; sie wurden ausgelassen:</translation>
    </message>
    <message>
        <source>No file manager could be started to show the folder %1; open it there by hand.</source>
        <translation>Kein Dateimanager konnte gestartet werden, um den Ordner %1 zu zeigen; öffnen Sie ihn dort von Hand.</translation>
    </message>
    <message>
        <source>%1 byte (%2 Mbit)</source>
        <translation>%1 Byte (%2 Mbit)</translation>
    </message>
    <message>
        <source>%1 bytes (%2 Mbit)</source>
        <translation>%1 Bytes (%2 Mbit)</translation>
    </message>
    <message>
        <source>verified good dump</source>
        <translation>geprüfter guter Dump</translation>
    </message>
    <message>
        <source>bad dump</source>
        <translation>schlechter Dump</translation>
    </message>
    <message>
        <source>trainer</source>
        <translation>Trainer</translation>
    </message>
    <message>
        <source>hack</source>
        <translation>Hack</translation>
    </message>
    <message>
        <source>overdump</source>
        <translation>Overdump</translation>
    </message>
    <message>
        <source>pirate</source>
        <translation>Raubkopie</translation>
    </message>
    <message>
        <source>listed</source>
        <translation>gelistet</translation>
    </message>
    <message>
        <source>not in any database</source>
        <translation>in keiner Datenbank</translation>
    </message>
    <message>
        <source>EEPROM 4 Kbit</source>
        <translation>EEPROM 4 Kbit</translation>
    </message>
    <message>
        <source>EEPROM 16 Kbit</source>
        <translation>EEPROM 16 Kbit</translation>
    </message>
    <message>
        <source>SRAM 256 Kbit</source>
        <translation>SRAM 256 Kbit</translation>
    </message>
    <message>
        <source>FlashRAM 1 Mbit</source>
        <translation>FlashRAM 1 Mbit</translation>
    </message>
    <message>
        <source>Controller Pak</source>
        <translation>Controller Pak</translation>
    </message>
    <message>
        <source>other</source>
        <translation>anderer</translation>
    </message>
    <message>
        <source>rumble</source>
        <translation>Rumble</translation>
    </message>
    <message>
        <source>controller pak</source>
        <translation>Controller Pak</translation>
    </message>
    <message>
        <source>transfer pak</source>
        <translation>Transfer Pak</translation>
    </message>
    <message>
        <source>SHA-1</source>
        <translation>SHA-1</translation>
    </message>
    <message>
        <source>MD5</source>
        <translation>MD5</translation>
    </message>
    <message>
        <source>CRC-32 and size</source>
        <translation>CRC-32 und Größe</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>identified by the zip&apos;s CRC-32, not yet hashed</source>
        <translation>an der CRC-32 des Zip erkannt, noch nicht gehasht</translation>
    </message>
    <message>
        <source>same dump as 1 other file</source>
        <translation>derselbe Dump wie 1 andere Datei</translation>
    </message>
    <message>
        <source>same dump as %1 other files</source>
        <translation>derselbe Dump wie %1 andere Dateien</translation>
    </message>
    <message>
        <source>%1 of %2 present</source>
        <translation>%1 von %2 vorhanden</translation>
    </message>
    <message>
        <source>1 bad dump</source>
        <translation>1 schlechter Dump</translation>
    </message>
    <message>
        <source>%1 bad dumps</source>
        <translation>%1 schlechte Dumps</translation>
    </message>
    <message>
        <source>%1 in the wrong order only</source>
        <translation>%1 nur in falscher Reihenfolge</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>in the wrong order only</source>
        <translation>nur in falscher Reihenfolge</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
</context>
<context>
    <name>EmulatorLaunch</name>
    <message>
        <source>The emulator command of the Preferences cannot be read: a quote is not closed.</source>
        <translation>Der Emulator-Befehl der Einstellungen ist nicht lesbar: ein Anführungszeichen ist nicht geschlossen.</translation>
    </message>
    <message>
        <source>No emulator is set for this image: name one in Preferences, or install mupen64plus.</source>
        <translation>Für dieses Image ist kein Emulator eingestellt: nennen Sie einen in den Einstellungen, oder installieren Sie mupen64plus.</translation>
    </message>
    <message>
        <source>The emulator %1 could not be started: %2.</source>
        <translation>Der Emulator %1 konnte nicht gestartet werden: %2.</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>File not found.</source>
        <translation>Datei nicht gefunden.</translation>
    </message>
    <message>
        <source>Path not found.</source>
        <translation>Pfad nicht gefunden.</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>Zu viele offene Dateien.</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <source>Is a directory.</source>
        <translation>Ist ein Verzeichnis.</translation>
    </message>
    <message>
        <source>Sharing violation: the file is in use by this or another program.</source>
        <translation>Zugriffskonflikt: die Datei wird von diesem oder einem anderen Programm benutzt.</translation>
    </message>
    <message>
        <source>Read beyond end of file.</source>
        <translation>Lesen über das Dateiende hinaus.</translation>
    </message>
    <message>
        <source>Disk full: not all bytes could be written.</source>
        <translation>Datenträger voll: nicht alle Bytes konnten geschrieben werden.</translation>
    </message>
    <message>
        <source>No file is selected.</source>
        <translation>Keine Datei ausgewählt.</translation>
    </message>
    <message>
        <source>No output file is named.</source>
        <translation>Keine Ausgabedatei angegeben.</translation>
    </message>
    <message>
        <source>This is no 8 MiB or 16 MiB image; nothing was written.</source>
        <translation>Dies ist kein Image von 8 MiB oder 16 MiB; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The image changed since it was loaded; nothing was written. It is loaded again.</source>
        <translation>Das Image hat sich seit dem Laden geändert; nichts wurde geschrieben. Es wird neu geladen.</translation>
    </message>
    <message>
        <source>The file changed its length while it was converted; no output was written.</source>
        <translation>Die Datei hat beim Konvertieren ihre Länge geändert; keine Ausgabe wurde geschrieben.</translation>
    </message>
    <message>
        <source>The file inside the archive unpacks to more than 1 GiB, more than any cartridge holds; it is not read.</source>
        <translation>Die Datei im Archiv entpackt sich auf mehr als 1 GiB, mehr als jedes Modul fasst; sie wird nicht gelesen.</translation>
    </message>
    <message>
        <source>The file inside the archive unpacks to more than 1,000 times its packed size; it is not read.</source>
        <translation>Die Datei im Archiv entpackt sich auf mehr als das 1.000-Fache ihrer gepackten Größe; sie wird nicht gelesen.</translation>
    </message>
    <message>
        <source>The file inside the archive is named with &quot;..&quot; or from the root; it is not read.</source>
        <translation>Der Name der Datei im Archiv enthält „..“ oder beginnt an der Wurzel; sie wird nicht gelesen.</translation>
    </message>
    <message>
        <source>The file inside the archive is encrypted; it cannot be read.</source>
        <translation>Die Datei im Archiv ist verschlüsselt; sie kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The archive is damaged: it is cut short, or its bytes do not match their check sums. Nothing was taken from it.</source>
        <translation>Das Archiv ist beschädigt: es ist abgeschnitten, oder seine Bytes passen nicht zu ihren Prüfsummen. Nichts wurde daraus entnommen.</translation>
    </message>
    <message>
        <source>The archive is of a kind, or packed by a method, that cannot be read here.</source>
        <translation>Das Archiv ist von einer Art oder mit einem Verfahren gepackt, die hier nicht gelesen werden können.</translation>
    </message>
    <message>
        <source>The archive lists more than 10,000 files, or a directory of more than 16 MiB; it is not read.</source>
        <translation>Das Archiv listet mehr als 10.000 Dateien oder ein Verzeichnis von mehr als 16 MiB; es wird nicht gelesen.</translation>
    </message>
    <message>
        <source>The archive&apos;s files overlap one another, as in a zip bomb; it is not read.</source>
        <translation>Die Dateien des Archivs überlappen einander wie in einer Zip-Bombe; es wird nicht gelesen.</translation>
    </message>
    <message>
        <source>The archive unpacks to more than 4 GiB, or more than 1,000 times its own size, in all; no more of it is read.</source>
        <translation>Das Archiv entpackt sich insgesamt auf mehr als 4 GiB oder mehr als das 1.000-Fache seiner eigenen Größe; mehr davon wird nicht gelesen.</translation>
    </message>
    <message>
        <source>The archive changed since its files were listed; nothing was taken from it. List it again.</source>
        <translation>Das Archiv hat sich geändert, seit seine Dateien gelistet wurden; nichts wurde daraus entnommen. Listen Sie es erneut.</translation>
    </message>
    <message>
        <source>This image is inside an archive; convert it out first.</source>
        <translation>Dieses Image liegt in einem Archiv; konvertieren Sie es zuerst heraus.</translation>
    </message>
    <message>
        <source>The archive holds no cartridge image.</source>
        <translation>Das Archiv enthält kein Modul-Image.</translation>
    </message>
    <message>
        <source>The archive holds several cartridge images, and none of them was chosen.</source>
        <translation>Das Archiv enthält mehrere Modul-Images, und keines davon wurde gewählt.</translation>
    </message>
    <message>
        <source>The file exists already; nothing was written.</source>
        <translation>Die Datei existiert bereits; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The output is the image itself; choose another name.</source>
        <translation>Die Ausgabe ist das Image selbst; wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>The file&apos;s first word shows none of the three byte orders, so its order cannot be changed; only its pairs can be swapped.</source>
        <translation>Das erste Wort der Datei zeigt keine der drei Byte-Reihenfolgen, daher kann ihre Reihenfolge nicht geändert werden; nur ihre Paare können vertauscht werden.</translation>
    </message>
    <message>
        <source>The reading was cancelled; nothing was taken from the archive.</source>
        <translation>Das Lesen wurde abgebrochen; nichts wurde aus dem Archiv entnommen.</translation>
    </message>
    <message>
        <source>System error %1: %2.</source>
        <translation>Systemfehler %1: %2.</translation>
    </message>
    <message>
        <source>The file is larger than any dump database; it was not read.</source>
        <translation>Die Datei ist größer als jede Dump-Datenbank; sie wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>Line %1 holds a zero byte: this is no text file.</source>
        <translation>Zeile %1 enthält ein Nullbyte: dies ist keine Textdatei.</translation>
    </message>
    <message>
        <source>Line %1 is neither a [section], a key=value pair nor a comment: %2.</source>
        <translation>Zeile %1 ist weder ein [Abschnitt] noch ein Schlüssel=Wert-Paar noch ein Kommentar: %2.</translation>
    </message>
    <message>
        <source>Line %1 sets a value before the first [section].</source>
        <translation>Zeile %1 setzt einen Wert vor dem ersten [Abschnitt].</translation>
    </message>
    <message>
        <source>Line %1 names a section that is no MD5 (32 hexadecimal digits): %2.</source>
        <translation>Zeile %1 nennt einen Abschnitt, der keine MD5 ist (32 Hexadezimalziffern): %2.</translation>
    </message>
    <message>
        <source>Line %1 holds a value its key cannot have: %2.</source>
        <translation>Zeile %1 enthält einen Wert, den ihr Schlüssel nicht haben kann: %2.</translation>
    </message>
    <message>
        <source>Line %1: the XML is damaged (%2).</source>
        <translation>Zeile %1: das XML ist beschädigt (%2).</translation>
    </message>
    <message>
        <source>This is no Logiqx datafile: its first element is &lt;%1&gt;, not &lt;datafile&gt;.</source>
        <translation>Dies ist keine Logiqx-Datendatei: ihr erstes Element ist &lt;%1&gt;, nicht &lt;datafile&gt;.</translation>
    </message>
    <message>
        <source>Line %1 declares an XML entity, which no datafile needs; the file was not read.</source>
        <translation>Zeile %1 deklariert eine XML-Entität, die keine Datendatei braucht; die Datei wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>This is a DAT in ClrMamePro&apos;s text form; only the XML (Logiqx) form is read.</source>
        <translation>Dies ist eine DAT in der Textform von ClrMamePro; nur die XML-Form (Logiqx) wird gelesen.</translation>
    </message>
    <message>
        <source>The file lists more dumps than any dump database; it was not read.</source>
        <translation>Die Datei listet mehr Dumps als jede Dump-Datenbank; sie wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>Line %1 holds a name longer than any dump&apos;s: %2; the file was not read.</source>
        <translation>Zeile %1 enthält einen Namen, der länger ist als der jedes Dumps: %2; die Datei wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>The database cannot be read.</source>
        <translation>Die Datenbank kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file is larger than 1 GiB, more than any cartridge holds; it is not searched.</source>
        <translation>Die Datei ist größer als 1 GiB, mehr als jedes Modul fasst; sie wird nicht durchsucht.</translation>
    </message>
    <message>
        <source>The table file is larger than 4 MiB, more than any table needs; it is not read.</source>
        <translation>Die Tabellendatei ist größer als 4 MiB, mehr als jede Tabelle braucht; sie wird nicht gelesen.</translation>
    </message>
    <message>
        <source>The table file is no text in UTF-8, UTF-16 or Shift-JIS.</source>
        <translation>Die Tabellendatei ist kein Text in UTF-8, UTF-16 oder Shift-JIS.</translation>
    </message>
    <message>
        <source>Line %1 is no table entry (HEX=text, /HEX for an end, *HEX for a line break): %2</source>
        <translation>Zeile %1 ist kein Tabelleneintrag (HEX=Text, /HEX für ein Ende, *HEX für einen Zeilenumbruch): %2</translation>
    </message>
    <message>
        <source>Line %1 holds a code of more than 16 bytes.</source>
        <translation>Zeile %1 enthält einen Code von mehr als 16 Bytes.</translation>
    </message>
    <message>
        <source>Line %1 holds a text of more than 1,024 bytes.</source>
        <translation>Zeile %1 enthält einen Text von mehr als 1.024 Bytes.</translation>
    </message>
    <message>
        <source>The table file holds more than 1,000,000 entries.</source>
        <translation>Die Tabellendatei enthält mehr als 1.000.000 Einträge.</translation>
    </message>
    <message>
        <source>The table file holds no entries.</source>
        <translation>Die Tabellendatei enthält keine Einträge.</translation>
    </message>
    <message>
        <source>No text is given to find.</source>
        <translation>Kein Suchtext angegeben.</translation>
    </message>
    <message>
        <source>The text cannot be written in %1.</source>
        <translation>Der Text lässt sich nicht in %1 schreiben.</translation>
    </message>
    <message>
        <source>Relative search takes a word of at least 3 letters from A to Z, not all of them the same.</source>
        <translation>Die relative Suche braucht ein Wort aus mindestens 3 Buchstaben von A bis Z, die nicht alle gleich sind.</translation>
    </message>
    <message>
        <source>it is empty.</source>
        <translation>er ist leer.</translation>
    </message>
    <message>
        <source>it is not valid UTF-8.</source>
        <translation>er ist kein gültiges UTF-8.</translation>
    </message>
    <message>
        <source>it holds a control character.</source>
        <translation>er enthält ein Steuerzeichen.</translation>
    </message>
    <message>
        <source>it holds a slash.</source>
        <translation>er enthält einen Schrägstrich.</translation>
    </message>
    <message>
        <source>it holds a character that turns the direction of the text.</source>
        <translation>er enthält ein Zeichen, das die Textrichtung umkehrt.</translation>
    </message>
    <message>
        <source>it holds an invisible character.</source>
        <translation>er enthält ein unsichtbares Zeichen.</translation>
    </message>
    <message>
        <source>it holds a line or paragraph separator.</source>
        <translation>er enthält einen Zeilen- oder Absatztrenner.</translation>
    </message>
    <message>
        <source>it begins with a dot, which would hide the file.</source>
        <translation>er beginnt mit einem Punkt, der die Datei verstecken würde.</translation>
    </message>
    <message>
        <source>it begins with a hyphen, which commands would take for an option.</source>
        <translation>er beginnt mit einem Bindestrich, den Befehle für eine Option hielten.</translation>
    </message>
    <message>
        <source>it is longer than a file name may be (%1 bytes with its extension).</source>
        <translation>er ist länger, als ein Dateiname sein darf (%1 Bytes mit Endung).</translation>
    </message>
    <message>
        <source>The database name cannot be a file name: %1</source>
        <translation>Der Datenbankname kann kein Dateiname sein: %1</translation>
    </message>
    <message>
        <source>A file named &quot;%1&quot; is in the folder already; nothing was renamed.</source>
        <translation>Im Ordner gibt es schon eine Datei namens „%1“; nichts wurde umbenannt.</translation>
    </message>
    <message>
        <source>The list is full: the Strings window holds at most %1 lines and %2 characters. The search stopped.</source>
        <translation>Die Liste ist voll: das Fenster Strings fasst höchstens %1 Zeilen und %2 Zeichen. Die Suche wurde beendet.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value.</source>
        <translation>„%1“ ist keine gültige ganze Zahl.</translation>
    </message>
    <message>
        <source>

File: %1</source>
        <translation>

Datei: %1</translation>
    </message>
    <message>
        <source>The header of this file was not loaded; nothing was written.</source>
        <translation>Der Header dieser Datei wurde nicht geladen; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>A field holds a character that the header cannot store; nothing was written.</source>
        <translation>Ein Feld enthält ein Zeichen, das der Header nicht speichern kann; nichts wurde geschrieben.</translation>
    </message>
</context>
<context>
    <name>HaveMissWindow</name>
    <message>
        <source>Have / Miss</source>
        <translation>Vorhanden / Fehlend</translation>
    </message>
    <message>
        <source>&amp;Database :</source>
        <translation>&amp;Datenbank :</translation>
    </message>
    <message>
        <source>Counts</source>
        <translation>Zählung</translation>
    </message>
    <message>
        <source>Only the &amp;missing</source>
        <translation>&amp;Nur die fehlenden</translation>
    </message>
    <message>
        <source>&amp;Filter :</source>
        <translation>&amp;Filter :</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Export Missing as &amp;CSV...</source>
        <translation>Fehlende als &amp;CSV exportieren...</translation>
    </message>
    <message>
        <source>Export Fi&amp;xdat...</source>
        <translation>Fi&amp;xdat exportieren...</translation>
    </message>
    <message>
        <source>No database is loaded: Tool &gt; Databases... shows where they go.</source>
        <translation>Keine Datenbank geladen: Werkzeuge &gt; Datenbanken... zeigt, wohin sie gehören.</translation>
    </message>
    <message>
        <source> (the Collection is still scanning)</source>
        <translation> (die Sammlung wird noch eingelesen)</translation>
    </message>
    <message>
        <source>Export the missing</source>
        <translation>Die fehlenden exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Export the missing as a fixdat</source>
        <translation>Die fehlenden als Fixdat exportieren</translation>
    </message>
    <message>
        <source>Logiqx DAT files (*.dat *.xml);;All files (*)</source>
        <translation>Logiqx-DAT-Dateien (*.dat *.xml);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>HitBytesView</name>
    <message>
        <source>Offset 0x%1   Address 0x%2   %3</source>
        <translation>Offset 0x%1   Adresse 0x%2   %3</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Cant Open File !</source>
        <translation>Kann Datei nicht öffnen !</translation>
    </message>
    <message>
        <source>Only 8 MiB and 16 MiB images can be edited here; the Cartridge window shows this one.</source>
        <translation>Nur Images von 8 MiB und 16 MiB lassen sich hier bearbeiten; das Fenster Modul zeigt dieses.</translation>
    </message>
    <message>
        <source>Only characters of the header&apos;s 8-bit set (Latin-1) can be stored.</source>
        <translation>Nur Zeichen aus dem 8-Bit-Zeichensatz des Headers (Latin-1) lassen sich speichern.</translation>
    </message>
</context>
<context>
    <name>Patch</name>
    <message>
        <source>what the patches before it made</source>
        <translation>was die Patches davor gemacht haben</translation>
    </message>
    <message>
        <source>this file</source>
        <translation>diese Datei</translation>
    </message>
    <message>
        <source>This patch is for an image of %1 bytes with CRC-32 %2</source>
        <translation>Dieser Patch ist für ein Image von %1 Bytes mit CRC-32 %2</translation>
    </message>
    <message>
        <source>This patch is for an image with CRC-32 %1</source>
        <translation>Dieser Patch ist für ein Image mit CRC-32 %1</translation>
    </message>
    <message>
        <source>; this file is %1, of %2 bytes, CRC-32 %3.</source>
        <translation>; diese Datei ist %1, mit %2 Bytes, CRC-32 %3.</translation>
    </message>
    <message>
        <source>; this file is %1, CRC-32 %2.</source>
        <translation>; diese Datei ist %1, CRC-32 %2.</translation>
    </message>
    <message>
        <source>; %1 has %2 bytes, CRC-32 %3.</source>
        <translation>; %1 hat %2 Bytes, CRC-32 %3.</translation>
    </message>
    <message>
        <source>; %1 has CRC-32 %2.</source>
        <translation>; %1 hat CRC-32 %2.</translation>
    </message>
    <message>
        <source>It matches in no byte order; nothing was written.</source>
        <translation>Es passt in keiner Byte-Reihenfolge; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>cartridge ID %1, country %2, check code %3</source>
        <translation>Modul-ID %1, Land %2, Prüfsumme %3</translation>
    </message>
    <message>
        <source>This patch is for the image with %1</source>
        <translation>Dieser Patch ist für das Image mit %1</translation>
    </message>
    <message>
        <source>; %1 is shorter than a header.</source>
        <translation>; %1 ist kürzer als ein Header.</translation>
    </message>
    <message>
        <source>; this file is %1, with %2.</source>
        <translation>; diese Datei ist %1, mit %2.</translation>
    </message>
    <message>
        <source>; %1 has %2.</source>
        <translation>; %1 hat %2.</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>%1, source matched as stored, CRC-32 %2</source>
        <translation>%1, Quelle wie gespeichert erkannt, CRC-32 %2</translation>
    </message>
    <message>
        <source>%1, source matched as %2, CRC-32 %3</source>
        <translation>%1, Quelle als %2 erkannt, CRC-32 %3</translation>
    </message>
    <message>
        <source>%1, source matched by its cartridge ID, country and check code; applied as stored</source>
        <translation>%1, Quelle an Modul-ID, Land und Prüfsumme erkannt; wie gespeichert angewendet</translation>
    </message>
    <message>
        <source>%1, source matched by its cartridge ID, country and check code; applied to the %2 form</source>
        <translation>%1, Quelle an Modul-ID, Land und Prüfsumme erkannt; auf die Form %2 angewendet</translation>
    </message>
    <message>
        <source>%1, applied to the %2 form; every window&apos;s checksum matched</source>
        <translation>%1, auf die Form %2 angewendet; die Prüfsumme jedes Fensters stimmte</translation>
    </message>
    <message>
        <source>%1, applied as stored (the patch names no source)</source>
        <translation>%1, wie gespeichert angewendet (der Patch nennt keine Quelle)</translation>
    </message>
    <message>
        <source>%1, applied to the %2 form (the patch names no source)</source>
        <translation>%1, auf die Form %2 angewendet (der Patch nennt keine Quelle)</translation>
    </message>
    <message>
        <source>%1, applied as stored</source>
        <translation>%1, wie gespeichert angewendet</translation>
    </message>
    <message>
        <source>%1, applied to the %2 form, as asked</source>
        <translation>%1, wie verlangt auf die Form %2 angewendet</translation>
    </message>
    <message>
        <source>; what it made matches its CRC-32</source>
        <translation>; das Ergebnis passt zu seiner CRC-32</translation>
    </message>
    <message>
        <source>The check code is right.</source>
        <translation>Die Prüfsumme ist richtig.</translation>
    </message>
    <message>
        <source>The check code was set; the patch left it wrong.</source>
        <translation>Die Prüfsumme wurde gesetzt; der Patch hatte sie falsch gelassen.</translation>
    </message>
    <message>
        <source>The check code is wrong; the patch checks nothing of what it made, so it was left as the patch made it (Fix Checksum sets it).</source>
        <translation>Die Prüfsumme ist falsch; der Patch prüft nichts von seinem Ergebnis, daher blieb sie, wie der Patch sie machte (Prüfsumme korrigieren setzt sie).</translation>
    </message>
    <message>
        <source>The check code is wrong; it was left as asked.</source>
        <translation>Die Prüfsumme ist falsch; sie blieb wie verlangt.</translation>
    </message>
    <message>
        <source>Wrote %1: as stored, %2 bytes.</source>
        <translation>%1 geschrieben: wie gespeichert, %2 Bytes.</translation>
    </message>
    <message>
        <source>Wrote %1: %2, %3 bytes.</source>
        <translation>%1 geschrieben: %2, %3 Bytes.</translation>
    </message>
    <message>
        <source>Wrote %1: %2, %3 bytes, from the images&apos; big-endian forms.</source>
        <translation>%1 geschrieben: %2, %3 Bytes, aus den Big-Endian-Formen der Images.</translation>
    </message>
    <message>
        <source>This file is no patch: it starts with the signature of none of IPS, UPS, BPS, xdelta and APS.</source>
        <translation>Diese Datei ist kein Patch: sie beginnt mit der Signatur keines von IPS, UPS, BPS, xdelta und APS.</translation>
    </message>
    <message>
        <source>This patch is of a kind that cannot be read here (%1).</source>
        <translation>Dieser Patch ist von einer Art, die hier nicht gelesen werden kann (%1).</translation>
    </message>
    <message>
        <source>The patch is larger than any patch of a cartridge image could be; it is not read.</source>
        <translation>Der Patch ist größer, als ein Patch eines Modul-Images sein könnte; er wird nicht gelesen.</translation>
    </message>
    <message>
        <source>The patch is cut short: it ends at byte %1, before its own end. Nothing was written.</source>
        <translation>Der Patch ist abgeschnitten: er endet bei Byte %1, vor seinem eigenen Ende. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The patch is damaged: window %1 (at byte %2) holds instructions that cannot be. Nothing was written.</source>
        <translation>Der Patch ist beschädigt: Fenster %1 (bei Byte %2) enthält unmögliche Anweisungen. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The patch is damaged at byte %1: it holds a record that cannot be. Nothing was written.</source>
        <translation>Der Patch ist bei Byte %1 beschädigt: er enthält einen unmöglichen Eintrag. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The patch is damaged at byte %1: it reaches past the end of the image or of what it makes. Nothing was written.</source>
        <translation>Der Patch ist bei Byte %1 beschädigt: er reicht über das Ende des Images oder seines Ergebnisses hinaus. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The patch is damaged at byte %1: it holds a number of more than 64 bits. Nothing was written.</source>
        <translation>Der Patch ist bei Byte %1 beschädigt: er enthält eine Zahl von mehr als 64 Bit. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The patch claims to make more than 1 GiB, more than any cartridge holds; it is not applied.</source>
        <translation>Der Patch gibt vor, mehr als 1 GiB zu machen, mehr als jedes Modul fasst; er wird nicht angewendet.</translation>
    </message>
    <message>
        <source>The patch is damaged: its own CRC-32 does not match its bytes. Nothing was written.</source>
        <translation>Der Patch ist beschädigt: seine eigene CRC-32 passt nicht zu seinen Bytes. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The patch&apos;s sections are packed with %1, which cannot be read here; xdelta3 -S lzma or -S none makes one that can.</source>
        <translation>Die Abschnitte des Patches sind mit %1 gepackt, das hier nicht gelesen werden kann; xdelta3 -S lzma oder -S none macht einen lesbaren.</translation>
    </message>
    <message>
        <source>The patch brings a code table of its own, which cannot be read here.</source>
        <translation>Der Patch bringt eine eigene Codetabelle mit, die hier nicht gelesen werden kann.</translation>
    </message>
    <message>
        <source>The patch is damaged: a section of window %1 does not unpack. Nothing was written.</source>
        <translation>Der Patch ist beschädigt: ein Abschnitt von Fenster %1 lässt sich nicht entpacken. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The patch does not fit %1: what window %2 made fails its checksum. Nothing was written.</source>
        <translation>Der Patch passt nicht zu %1: das Ergebnis von Fenster %2 verfehlt seine Prüfsumme. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The patch is damaged: what it made does not match its target CRC-32. Nothing was written.</source>
        <translation>Der Patch ist beschädigt: sein Ergebnis passt nicht zu seiner Ziel-CRC-32. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The image&apos;s first word shows none of the three byte orders, so it is patched and written only as it is stored.</source>
        <translation>Das erste Wort des Images zeigt keine der drei Byte-Reihenfolgen, daher wird es nur so gepatcht und geschrieben, wie es gespeichert ist.</translation>
    </message>
    <message>
        <source>The image is larger than 1 GiB, more than any cartridge holds; it is not read.</source>
        <translation>Das Image ist größer als 1 GiB, mehr als jedes Modul fasst; es wird nicht gelesen.</translation>
    </message>
    <message>
        <source>IPS reaches only the first 16 MiB, and this image is larger; make a BPS or UPS patch instead.</source>
        <translation>IPS erreicht nur die ersten 16 MiB, und dieses Image ist größer; erstellen Sie stattdessen einen BPS- oder UPS-Patch.</translation>
    </message>
</context>
<context>
    <name>PatchWindow</name>
    <message>
        <source>Patch</source>
        <translation>Patch</translation>
    </message>
    <message>
        <source>Apply patches</source>
        <translation>Patches anwenden</translation>
    </message>
    <message>
        <source>&amp;Image :</source>
        <translation>&amp;Image :</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Patc&amp;hes :</source>
        <translation>Patc&amp;hes :</translation>
    </message>
    <message>
        <source>A&amp;dd...</source>
        <translation>Hin&amp;zufügen...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Do&amp;wn</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Write a&amp;s :</source>
        <translation>Schreiben a&amp;ls :</translation>
    </message>
    <message>
        <source>The image&apos;s own order</source>
        <translation>Reihenfolge des Images</translation>
    </message>
    <message>
        <source>Big-endian (.z64)</source>
        <translation>Big-Endian (.z64)</translation>
    </message>
    <message>
        <source>Byte-swapped (.v64)</source>
        <translation>Byte-vertauscht (.v64)</translation>
    </message>
    <message>
        <source>Little-endian (.n64)</source>
        <translation>Little-Endian (.n64)</translation>
    </message>
    <message>
        <source>Set a wrong chec&amp;k code after a checked result</source>
        <translation>Falsche Prüfsumme nach geprüftem Ergebnis &amp;korrigieren</translation>
    </message>
    <message>
        <source>&amp;Output :</source>
        <translation>&amp;Ausgabe :</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>An&amp;wenden</translation>
    </message>
    <message>
        <source>Make a patch</source>
        <translation>Patch erstellen</translation>
    </message>
    <message>
        <source>Ori&amp;ginal :</source>
        <translation>Ori&amp;ginal :</translation>
    </message>
    <message>
        <source>Modifi&amp;ed :</source>
        <translation>Ve&amp;rändert :</translation>
    </message>
    <message>
        <source>&amp;Format :</source>
        <translation>&amp;Format :</translation>
    </message>
    <message>
        <source>BPS (moved data costs a few bytes)</source>
        <translation>BPS (verschobene Daten kosten wenige Bytes)</translation>
    </message>
    <message>
        <source>UPS</source>
        <translation>UPS</translation>
    </message>
    <message>
        <source>IPS (up to 16 MiB)</source>
        <translation>IPS (bis 16 MiB)</translation>
    </message>
    <message>
        <source>&amp;Patch file :</source>
        <translation>&amp;Patch-Datei :</translation>
    </message>
    <message>
        <source>&amp;Make</source>
        <translation>Erstelle&amp;n</translation>
    </message>
    <message>
        <source>The image to patch</source>
        <translation>Das zu patchende Image</translation>
    </message>
    <message>
        <source>Write the patched image to</source>
        <translation>Das gepatchte Image schreiben nach</translation>
    </message>
    <message>
        <source>The original image</source>
        <translation>Das Original-Image</translation>
    </message>
    <message>
        <source>The modified image</source>
        <translation>Das veränderte Image</translation>
    </message>
    <message>
        <source>Write the patch to</source>
        <translation>Den Patch schreiben nach</translation>
    </message>
    <message>
        <source>Patches to apply</source>
        <translation>Anzuwendende Patches</translation>
    </message>
    <message>
        <source>Patches (*.ips *.ups *.bps *.xdelta *.vcdiff *.delta *.aps);;All files (*)</source>
        <translation>Patches (*.ips *.ups *.bps *.xdelta *.vcdiff *.delta *.aps);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The file %1 exists already. Replace it?</source>
        <translation>Die Datei %1 existiert bereits. Ersetzen?</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>Reading the image…</source>
        <translation>Lese das Image…</translation>
    </message>
    <message>
        <source>Applying %1 (%2 of %3)…</source>
        <translation>Wende %1 an (%2 von %3)…</translation>
    </message>
    <message>
        <source>Writing %1…</source>
        <translation>Schreibe %1…</translation>
    </message>
    <message>
        <source>Comparing the images…</source>
        <translation>Vergleiche die Images…</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Starte…</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
</context>
<context>
    <name>PreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Emulator command :</source>
        <translation>&amp;Emulator-Befehl :</translation>
    </message>
    <message>
        <source>mupen64plus --fullscreen %f</source>
        <translation>mupen64plus --fullscreen %f</translation>
    </message>
    <message>
        <source>%f stands for the image. Empty: the desktop&apos;s application for the image, else mupen64plus.</source>
        <translation>%f steht für das Image. Leer: die Anwendung des Desktops für das Image, sonst mupen64plus.</translation>
    </message>
</context>
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Cartwerk</source>
        <translation>Cartwerk</translation>
    </message>
    <message>
        <source>Version 0.2</source>
        <translation>Version 0.2</translation>
    </message>
    <message>
        <source>by Quorbel and the crew</source>
        <translation>von Quorbel und der Crew</translation>
    </message>
    <message>
        <source>This program is for use</source>
        <translation>Nutzung auf eigene</translation>
    </message>
    <message>
        <source>at Ur own risk !</source>
        <translation>Gefahr !</translation>
    </message>
    <message>
        <source>-----------------------------------</source>
        <translation>-----------------------------------</translation>
    </message>
    <message>
        <source>Compiled: 02.03.1997</source>
        <translation>Kompiliert: 02.03.1997</translation>
    </message>
    <message>
        <source>Greets fly out to :</source>
        <translation>Grüße gehen raus an :</translation>
    </message>
    <message>
        <source>all cartridge tinkerers</source>
        <translation>alle Modul-Bastler</translation>
    </message>
    <message>
        <source>and to all who deserve</source>
        <translation>und an alle, die es</translation>
    </message>
    <message>
        <source>it !</source>
        <translation>verdienen !</translation>
    </message>
    <message>
        <source>Member: </source>
        <translation>Mitglied: </translation>
    </message>
    <message>
        <source>Job:</source>
        <translation>Aufgabe:</translation>
    </message>
    <message>
        <source>-----------------------------------------------------------</source>
        <translation>-----------------------------------------------------------</translation>
    </message>
    <message>
        <source>Quorbel</source>
        <translation>Quorbel</translation>
    </message>
    <message>
        <source>Code and design</source>
        <translation>Code und Design</translation>
    </message>
    <message>
        <source>Mirtak</source>
        <translation>Mirtak</translation>
    </message>
    <message>
        <source>Header research</source>
        <translation>Header-Forschung</translation>
    </message>
    <message>
        <source>Vessna</source>
        <translation>Vessna</translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation>Grafik</translation>
    </message>
    <message>
        <source>Tobrin</source>
        <translation>Tobrin</translation>
    </message>
    <message>
        <source>Byte swapping</source>
        <translation>Byte-Tausch</translation>
    </message>
    <message>
        <source>Olvida</source>
        <translation>Olvida</translation>
    </message>
    <message>
        <source>String parser</source>
        <translation>String-Parser</translation>
    </message>
    <message>
        <source>Zanfir</source>
        <translation>Zanfir</translation>
    </message>
    <message>
        <source>Beta testing</source>
        <translation>Betatests</translation>
    </message>
    <message>
        <source>Brolla</source>
        <translation>Brolla</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Dokumentation</translation>
    </message>
    <message>
        <source>Ixtel</source>
        <translation>Ixtel</translation>
    </message>
    <message>
        <source>Moral support</source>
        <translation>Moralische Stütze</translation>
    </message>
    <message>
        <source>Homepage:</source>
        <translation>Homepage:</translation>
    </message>
    <message>
        <source>https://cartwerk.example.org/</source>
        <translation>https://cartwerk.example.org/</translation>
    </message>
    <message>
        <source>eMail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>crew@cartwerk.example.org</source>
        <translation>crew@cartwerk.example.org</translation>
    </message>
    <message>
        <source>About Him &gt;&gt;</source>
        <translation>Über Ihn &gt;&gt;</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>CartridgeWindow</name>
    <message>
        <source>Cartridge</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Byte order :</source>
        <translation>Byte-Reihenfolge :</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>Title :</source>
        <translation>Titel :</translation>
    </message>
    <message>
        <source>Game code :</source>
        <translation>Spielcode :</translation>
    </message>
    <message>
        <source>Region :</source>
        <translation>Region :</translation>
    </message>
    <message>
        <source>Revision :</source>
        <translation>Revision :</translation>
    </message>
    <message>
        <source>Size :</source>
        <translation>Größe :</translation>
    </message>
    <message>
        <source>Homebrew header</source>
        <translation>Homebrew-Header</translation>
    </message>
    <message>
        <source>Save type :</source>
        <translation>Speichertyp :</translation>
    </message>
    <message>
        <source>Real-time clock :</source>
        <translation>Echtzeituhr :</translation>
    </message>
    <message>
        <source>Region-free :</source>
        <translation>Regionsfrei :</translation>
    </message>
    <message>
        <source>Controller port 1 :</source>
        <translation>Controller-Port 1 :</translation>
    </message>
    <message>
        <source>Controller port 2 :</source>
        <translation>Controller-Port 2 :</translation>
    </message>
    <message>
        <source>Controller port 3 :</source>
        <translation>Controller-Port 3 :</translation>
    </message>
    <message>
        <source>Controller port 4 :</source>
        <translation>Controller-Port 4 :</translation>
    </message>
    <message>
        <source>Boot</source>
        <translation>Boot</translation>
    </message>
    <message>
        <source>Clock rate :</source>
        <translation>Taktrate :</translation>
    </message>
    <message>
        <source>Boot address :</source>
        <translation>Boot-Adresse :</translation>
    </message>
    <message>
        <source>Library version :</source>
        <translation>Bibliotheksversion :</translation>
    </message>
    <message>
        <source>Boot chip :</source>
        <translation>Boot-Chip :</translation>
    </message>
    <message>
        <source>Check code</source>
        <translation>Prüfsumme</translation>
    </message>
    <message>
        <source>Stored check code :</source>
        <translation>Gespeicherte Prüfsumme :</translation>
    </message>
    <message>
        <source>Computed check code :</source>
        <translation>Berechnete Prüfsumme :</translation>
    </message>
    <message>
        <source>Check code :</source>
        <translation>Prüfsumme :</translation>
    </message>
    <message>
        <source>&amp;Fix Checksum</source>
        <translation>Prüfsumme &amp;korrigieren</translation>
    </message>
    <message>
        <source>Hashes</source>
        <translation>Hashes</translation>
    </message>
    <message>
        <source>CRC-32 (big-endian) :</source>
        <translation>CRC-32 (Big-Endian) :</translation>
    </message>
    <message>
        <source>MD5 (big-endian) :</source>
        <translation>MD5 (Big-Endian) :</translation>
    </message>
    <message>
        <source>SHA-1 (big-endian) :</source>
        <translation>SHA-1 (Big-Endian) :</translation>
    </message>
    <message>
        <source>MD5 (as stored) :</source>
        <translation>MD5 (wie gespeichert) :</translation>
    </message>
    <message>
        <source>SHA-1 (as stored) :</source>
        <translation>SHA-1 (wie gespeichert) :</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>Name :</translation>
    </message>
    <message>
        <source>Status :</source>
        <translation>Status :</translation>
    </message>
    <message>
        <source>Players :</source>
        <translation>Spieler :</translation>
    </message>
    <message>
        <source>Accessories :</source>
        <translation>Zubehör :</translation>
    </message>
    <message>
        <source>Source :</source>
        <translation>Quelle :</translation>
    </message>
    <message>
        <source>&amp;Rename to Database Name</source>
        <translation>In Datenbanknamen &amp;umbenennen</translation>
    </message>
    <message>
        <source>No file is loaded.</source>
        <translation>Keine Datei geladen.</translation>
    </message>
    <message>
        <source>Copy &amp;All</source>
        <translation>&amp;Alles kopieren</translation>
    </message>
</context>
<context>
    <name>CollectionWindow</name>
    <message>
        <source>Collection</source>
        <translation>Sammlung</translation>
    </message>
    <message>
        <source>&amp;Include sub-directories</source>
        <translation>&amp;Unterverzeichnisse einbeziehen</translation>
    </message>
    <message>
        <source>&amp;Filter :</source>
        <translation>&amp;Filter :</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Scan the directory again (F5)</source>
        <translation>Das Verzeichnis neu einlesen (F5)</translation>
    </message>
    <message>
        <source>&amp;Rescan</source>
        <translation>&amp;Neu einlesen</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>Listing %1…</source>
        <translation>Liste %1…</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 Datei</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>, 1 image</source>
        <translation>, 1 Image</translation>
    </message>
    <message>
        <source>, %1 images</source>
        <translation>, %1 Images</translation>
    </message>
    <message>
        <source>: reading headers, %1 of %2</source>
        <translation>: lese Header, %1 von %2</translation>
    </message>
    <message>
        <source>: hashing, %1 of %2</source>
        <translation>: hashe, %1 von %2</translation>
    </message>
    <message>
        <source>: cancelled</source>
        <translation>: abgebrochen</translation>
    </message>
    <message>
        <source>; %1 hashed, %2 from the cache</source>
        <translation>; %1 gehasht, %2 aus dem Cache</translation>
    </message>
    <message>
        <source>Export the table</source>
        <translation>Die Tabelle exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Sort by %1</source>
        <translation>Nach %1 sortieren</translation>
    </message>
    <message>
        <source>%1 of 1 file shown</source>
        <translation>%1 von 1 Datei gezeigt</translation>
    </message>
    <message>
        <source>%1 of %2 files shown</source>
        <translation>%1 von %2 Dateien gezeigt</translation>
    </message>
    <message>
        <source>F&amp;olders :</source>
        <translation>&amp;Ordner :</translation>
    </message>
    <message>
        <source>Follow the main window</source>
        <translation>Dem Hauptfenster folgen</translation>
    </message>
    <message>
        <source>These folders</source>
        <translation>Diese Ordner</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Sub-directories</source>
        <translation>Unterverzeichnisse</translation>
    </message>
    <message>
        <source>&amp;Add Folder...</source>
        <translation>Ordner &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>Entfe&amp;rnen</translation>
    </message>
    <message>
        <source>What of a dump database the folders hold and miss</source>
        <translation>Was die Ordner von einer Dump-Datenbank haben und was ihnen fehlt</translation>
    </message>
    <message>
        <source>&amp;Have / Miss...</source>
        <translation>&amp;Vorhanden / Fehlend...</translation>
    </message>
    <message>
        <source>Add a folder to list its files.</source>
        <translation>Fügen Sie einen Ordner hinzu, um seine Dateien aufzulisten.</translation>
    </message>
    <message>
        <source>Listing %1 folders…</source>
        <translation>Liste %1 Ordner…</translation>
    </message>
    <message>
        <source>Add a folder to the library</source>
        <translation>Einen Ordner zur Sammlung hinzufügen</translation>
    </message>
    <message>
        <source>C&amp;olumns</source>
        <translation>Sp&amp;alten</translation>
    </message>
    <message>
        <source>Show &amp;Same Dumps</source>
        <translation>Gleiche &amp;Dumps zeigen</translation>
    </message>
    <message>
        <source>Open in &amp;Emulator</source>
        <translation>Im &amp;Emulator öffnen</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>Ein&amp;stellungen...</translation>
    </message>
    <message>
        <source>Move “%1” &amp;Left</source>
        <translation>„%1“ nach &amp;links</translation>
    </message>
    <message>
        <source>Move “%1” &amp;Right</source>
        <translation>„%1“ nach &amp;rechts</translation>
    </message>
</context>
<context>
    <name>DatabaseReport</name>
    <message>
        <source>&amp;Databases...</source>
        <translation>&amp;Datenbanken...</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Cartwerk by Quorbel</source>
        <translation>Cartwerk von Quorbel</translation>
    </message>
    <message>
        <source>Drives</source>
        <translation>Laufwerke</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Verzeichnisse</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Header Editor</source>
        <translation>Header-Editor</translation>
    </message>
    <message>
        <source>Wanna edit something in the header of a module ?</source>
        <translation>Willst du was im Header eines Moduls ändern ?</translation>
    </message>
    <message>
        <source>- DO iT ! ;-]</source>
        <translation>- MACH ES ! ;-]</translation>
    </message>
    <message>
        <source>Module Name :</source>
        <translation>Modulname :</translation>
    </message>
    <message>
        <source>Manufacturer :</source>
        <translation>Hersteller :</translation>
    </message>
    <message>
        <source>Nintendo</source>
        <translation>Nintendo</translation>
    </message>
    <message>
        <source>Country :</source>
        <translation>Land :</translation>
    </message>
    <message>
        <source>Japan</source>
        <translation>Japan</translation>
    </message>
    <message>
        <source>Europe</source>
        <translation>Europa</translation>
    </message>
    <message>
        <source>America</source>
        <translation>Amerika</translation>
    </message>
    <message>
        <source>Size :</source>
        <translation>Größe :</translation>
    </message>
    <message>
        <source>128 Mbit</source>
        <translation>128 Mbit</translation>
    </message>
    <message>
        <source>64 Mbit</source>
        <translation>64 Mbit</translation>
    </message>
    <message>
        <source>Cart ID :</source>
        <translation>Modul-ID :</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>Motorola 2 Intel</source>
        <translation>Motorola 2 Intel</translation>
    </message>
    <message>
        <source>This part will convert your N64-file from the Motorola</source>
        <translation>Dieser Teil wandelt deine N64-Datei von der Motorola-</translation>
    </message>
    <message>
        <source>(Big Endian) to the Intel (Little Endian) Notation.</source>
        <translation>(Big Endian) in die Intel-Notation (Little Endian) um.</translation>
    </message>
    <message>
        <source>&amp;Output:</source>
        <translation>&amp;Ausgabe:</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;Konvertieren</translation>
    </message>
    <message>
        <source>&amp;Write as :</source>
        <translation>&amp;Schreiben als :</translation>
    </message>
    <message>
        <source>Pairs swapped (.i64)</source>
        <translation>Paare vertauscht (.i64)</translation>
    </message>
    <message>
        <source>Big-endian (.z64)</source>
        <translation>Big-Endian (.z64)</translation>
    </message>
    <message>
        <source>Byte-swapped (.v64)</source>
        <translation>Byte-vertauscht (.v64)</translation>
    </message>
    <message>
        <source>Little-endian (.n64)</source>
        <translation>Little-Endian (.n64)</translation>
    </message>
    <message>
        <source>String Parser</source>
        <translation>String-Parser</translation>
    </message>
    <message>
        <source>This nice feature will browse through a  file</source>
        <translation>Diese feine Funktion durchstöbert eine  Datei</translation>
    </message>
    <message>
        <source>and search for Ascii-strings.</source>
        <translation>und sucht nach Ascii-Strings.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Numbers Allowed</source>
        <translation>Ziffern erlaubt</translation>
    </message>
    <message>
        <source>Special Chars</source>
        <translation>Sonderzeichen</translation>
    </message>
    <message>
        <source>Byte Flip (Intel)</source>
        <translation>Byte-Flip (Intel)</translation>
    </message>
    <message>
        <source>At least ? chars :</source>
        <translation>Mindestens ? Zeichen :</translation>
    </message>
    <message>
        <source>Export to File :</source>
        <translation>Export in Datei :</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>S&amp;uchen</translation>
    </message>
    <message>
        <source>Filename :</source>
        <translation>Datei :</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Programm</translation>
    </message>
    <message>
        <source>&amp;Tool</source>
        <translation>&amp;Werkzeug</translation>
    </message>
    <message>
        <source>&amp;Databases...</source>
        <translation>&amp;Datenbanken...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <source>&amp;Quit :-(</source>
        <translation>B&amp;eenden :-(</translation>
    </message>
    <message>
        <source>&amp;Editor</source>
        <translation>&amp;Editor</translation>
    </message>
    <message>
        <source>Ctrl+F1</source>
        <translation>Ctrl+F1</translation>
    </message>
    <message>
        <source>&amp;iN2Mo</source>
        <translation>&amp;iN2Mo</translation>
    </message>
    <message>
        <source>Ctrl+F2</source>
        <translation>Ctrl+F2</translation>
    </message>
    <message>
        <source>&amp;Binfilter</source>
        <translation>&amp;Binfilter</translation>
    </message>
    <message>
        <source>Ctrl+F3</source>
        <translation>Ctrl+F3</translation>
    </message>
    <message>
        <source>&amp;Cartridge Info</source>
        <translation>&amp;Modul-Info</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation>Ctrl+F4</translation>
    </message>
    <message>
        <source>C&amp;ollection</source>
        <translation>&amp;Sammlung</translation>
    </message>
    <message>
        <source>Ctrl+F5</source>
        <translation>Ctrl+F5</translation>
    </message>
    <message>
        <source>&amp;Patch...</source>
        <translation>&amp;Patchen...</translation>
    </message>
    <message>
        <source>Ctrl+F6</source>
        <translation>Ctrl+F6</translation>
    </message>
    <message>
        <source>Find &amp;Text...</source>
        <translation>&amp;Text suchen...</translation>
    </message>
    <message>
        <source>Ctrl+F7</source>
        <translation>Ctrl+F7</translation>
    </message>
    <message>
        <source>Reading cancelled; nothing was selected.</source>
        <translation>Lesen abgebrochen; nichts wurde ausgewählt.</translation>
    </message>
    <message>
        <source>Conversion cancelled; nothing was written.</source>
        <translation>Konvertierung abgebrochen; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>Replace %1?</source>
        <translation>%1 ersetzen?</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>This part will write your N64-file in big-endian order</source>
        <translation>Dieser Teil schreibt deine N64-Datei in Big-Endian-Folge</translation>
    </message>
    <message>
        <source>(.z64), the cartridge&apos;s own, from any known order.</source>
        <translation>(.z64), der des Moduls, aus jeder bekannten Folge.</translation>
    </message>
    <message>
        <source>This part will write your N64-file byte-swapped</source>
        <translation>Dieser Teil schreibt deine N64-Datei byte-vertauscht</translation>
    </message>
    <message>
        <source>(.v64): the two bytes of every 16-bit pair exchanged.</source>
        <translation>(.v64): die zwei Bytes jedes 16-Bit-Paars getauscht.</translation>
    </message>
    <message>
        <source>This part will write your N64-file in little-endian</source>
        <translation>Dieser Teil schreibt deine N64-Datei in Little-Endian-</translation>
    </message>
    <message>
        <source>order (.n64): every 32-bit word reversed.</source>
        <translation>Folge (.n64): jedes 32-Bit-Wort umgedreht.</translation>
    </message>
    <message>
        <source>Search cancelled; no export was written.</source>
        <translation>Suche abgebrochen; kein Export wurde geschrieben.</translation>
    </message>
</context>
<context>
    <name>ImageChooser</name>
    <message>
        <source>Choose an Image</source>
        <translation>Ein Image wählen</translation>
    </message>
    <message>
        <source>The archive holds several images. Which one is to be read?</source>
        <translation>Das Archiv enthält mehrere Images. Welches soll gelesen werden?</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 holds several cartridge images. Which one is to be read?</source>
        <translation>%1 enthält mehrere Modul-Images. Welches soll gelesen werden?</translation>
    </message>
</context>
<context>
    <name>StringsWindow</name>
    <message>
        <source>Strings</source>
        <translation>Strings</translation>
    </message>
</context>
<context>
    <name>TextFinderWindow</name>
    <message>
        <source>Text Finder</source>
        <translation>Textsuche</translation>
    </message>
    <message>
        <source>Image :</source>
        <translation>Image :</translation>
    </message>
    <message>
        <source>E&amp;ncoding :</source>
        <translation>&amp;Kodierung :</translation>
    </message>
    <message>
        <source>All at once</source>
        <translation>Alle auf einmal</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>Shift-JIS</source>
        <translation>Shift-JIS</translation>
    </message>
    <message>
        <source>EUC-JP</source>
        <translation>EUC-JP</translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message>
        <source>UTF-16BE</source>
        <translation>UTF-16BE</translation>
    </message>
    <message>
        <source>UTF-16LE</source>
        <translation>UTF-16LE</translation>
    </message>
    <message>
        <source>Table file</source>
        <translation>Tabellendatei</translation>
    </message>
    <message>
        <source>&amp;Table file :</source>
        <translation>&amp;Tabellendatei :</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>&amp;At least :</source>
        <translation>&amp;Mindestens :</translation>
    </message>
    <message>
        <source> chars</source>
        <translation> Zeichen</translation>
    </message>
    <message>
        <source>&amp;Drop repeats</source>
        <translation>&amp;Wiederholungen weglassen</translation>
    </message>
    <message>
        <source>&amp;List Texts</source>
        <translation>Texte &amp;auflisten</translation>
    </message>
    <message>
        <source>F&amp;ind :</source>
        <translation>&amp;Suchen :</translation>
    </message>
    <message>
        <source>&amp;Relative search</source>
        <translation>&amp;Relative Suche</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>&amp;Filter :</source>
        <translation>&amp;Filter :</translation>
    </message>
    <message>
        <source>Regular e&amp;xpression</source>
        <translation>Regulärer A&amp;usdruck</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>Ko&amp;pieren</translation>
    </message>
    <message>
        <source>&amp;Save Table...</source>
        <translation>Tabelle spei&amp;chern...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>Texts found</source>
        <translation>Gefundene Texte</translation>
    </message>
    <message>
        <source>Search progress</source>
        <translation>Suchfortschritt</translation>
    </message>
    <message>
        <source>Choose a table file first (Browse..., or drop one on the window).</source>
        <translation>Wählen Sie zuerst eine Tabellendatei (Durchsuchen..., oder eine aufs Fenster ziehen).</translation>
    </message>
    <message>
        <source>Reading the image…</source>
        <translation>Lese das Image…</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Suche…</translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation>Nichts gefunden.</translation>
    </message>
    <message>
        <source>1 text found.</source>
        <translation>1 Text gefunden.</translation>
    </message>
    <message>
        <source>%1 texts found.</source>
        <translation>%1 Texte gefunden.</translation>
    </message>
    <message>
        <source>The filter is no regular expression.</source>
        <translation>Der Filter ist kein regulärer Ausdruck.</translation>
    </message>
    <message>
        <source>Tab-separated text (*.tsv)</source>
        <translation>Tabulatorgetrennter Text (*.tsv)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Export the list</source>
        <translation>Die Liste exportieren</translation>
    </message>
    <message>
        <source>The table is saved; List Texts reads the image with it.</source>
        <translation>Die Tabelle ist gespeichert; Texte auflisten liest das Image mit ihr.</translation>
    </message>
    <message>
        <source>Save the table</source>
        <translation>Die Tabelle speichern</translation>
    </message>
    <message>
        <source>Table files (*.tbl);;All files (*)</source>
        <translation>Tabellendateien (*.tbl);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Choose a table file</source>
        <translation>Eine Tabellendatei wählen</translation>
    </message>
    <message>
        <source>Bytes of the Text</source>
        <translation>Bytes des Textes</translation>
    </message>
    <message>
        <source>Bytes of the text</source>
        <translation>Bytes des Textes</translation>
    </message>
</context>
<context>
    <name>TextRunModel</name>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Kodierung</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
</context>
<context>
    <name>cartwerk</name>
    <message>
        <source>Show this help and end.</source>
        <translation>Diese Hilfe zeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and end.</source>
        <translation>Die Version zeigen und beenden.</translation>
    </message>
    <message>
        <source>Edit, convert and search Nintendo 64 cartridge images.</source>
        <translation>Nintendo-64-Modul-Images bearbeiten, konvertieren und durchsuchen.</translation>
    </message>
    <message>
        <source>A file to load (its directory is shown), or a directory to show.</source>
        <translation>Eine zu ladende Datei (ihr Verzeichnis wird gezeigt) oder ein zu zeigendes Verzeichnis.</translation>
    </message>
    <message>
        <source>only one file or directory can be opened</source>
        <translation>nur eine Datei oder ein Verzeichnis kann geöffnet werden</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe zeigen.</translation>
    </message>
    <message>
        <source>An image file (.z64, .v64, .n64), or any other file; an archive (zip, 7z, rar, tar, .gz, .xz, .bz2, .zst) of images, or ARCHIVE::MEMBER for one file inside it.</source>
        <translation>Eine Image-Datei (.z64, .v64, .n64) oder jede andere Datei; ein Archiv (zip, 7z, rar, tar, .gz, .xz, .bz2, .zst) mit Images, oder ARCHIVE::MEMBER für eine Datei darin.</translation>
    </message>
    <message>
        <source>%1 is empty: no directory is named</source>
        <translation>%1 ist leer: kein Verzeichnis ist angegeben</translation>
    </message>
    <message>
        <source>%1 is empty: no file is named</source>
        <translation>%1 ist leer: keine Datei ist angegeben</translation>
    </message>
    <message>
        <source>%1: %2 (see cartwerk-cli %1 --help)</source>
        <translation>%1: %2 (siehe cartwerk-cli %1 --help)</translation>
    </message>
    <message>
        <source>every fact the Cartridge window shows, as text or JSON</source>
        <translation>alles, was das Fenster Modul zeigt, als Text oder JSON</translation>
    </message>
    <message>
        <source>whether each image&apos;s check code is right</source>
        <translation>ob die Prüfsumme jedes Images stimmt</translation>
    </message>
    <message>
        <source>write the right check code, as Fix Checksum does</source>
        <translation>die richtige Prüfsumme schreiben, wie Prüfsumme korrigieren</translation>
    </message>
    <message>
        <source>write images in another byte order, or with their pairs swapped</source>
        <translation>Images in anderer Byte-Reihenfolge oder mit vertauschten Paaren schreiben</translation>
    </message>
    <message>
        <source>list the readable text of an image, as the String Parser does</source>
        <translation>den lesbaren Text eines Images listen, wie der String-Parser</translation>
    </message>
    <message>
        <source>list the text of an image in every encoding, as the Text Finder does</source>
        <translation>den Text eines Images in jeder Kodierung listen, wie die Textsuche</translation>
    </message>
    <message>
        <source>find a text in every encoding at once, or a word by relative search</source>
        <translation>einen Text in allen Kodierungen zugleich suchen, oder ein Wort relativ</translation>
    </message>
    <message>
        <source>what the dump databases say of each file</source>
        <translation>was die Dump-Datenbanken über jede Datei sagen</translation>
    </message>
    <message>
        <source>give each file its database name, as Rename to Database Name does</source>
        <translation>jeder Datei ihren Datenbanknamen geben, wie In Datenbanknamen umbenennen</translation>
    </message>
    <message>
        <source>apply IPS, UPS, BPS, xdelta and APS patches to an image of any byte order</source>
        <translation>IPS-, UPS-, BPS-, xdelta- und APS-Patches auf ein Image jeder Byte-Reihenfolge anwenden</translation>
    </message>
    <message>
        <source>make a BPS, UPS or IPS patch from an original and a modified image</source>
        <translation>einen BPS-, UPS- oder IPS-Patch aus einem Original- und einem veränderten Image erstellen</translation>
    </message>
    <message>
        <source>The file exists already; nothing was written (--force replaces it).</source>
        <translation>Die Datei existiert bereits; nichts wurde geschrieben (--force ersetzt sie).</translation>
    </message>
    <message>
        <source>The output is the image itself; choose another name (give -o).</source>
        <translation>Die Ausgabe ist das Image selbst; wählen Sie einen anderen Namen (mit -o).</translation>
    </message>
    <message>
        <source>%1 (%2) already; nothing written.</source>
        <translation>bereits %1 (%2); nichts geschrieben.</translation>
    </message>
    <message>
        <source>Writes each FILE in the byte order asked, beside it under the order&apos;s extension
(.z64, .v64, .n64, or .i64 for swap-pairs) in place of its own. An existing output
is kept unless --force is given, and is replaced only once the new file is whole.
A FILE in the order asked already, whose output would be itself, is left as it is.
An archive (zip, 7z, rar, tar, .gz, .xz, .bz2, .zst) is each image inside it, written
beside the archive under the image&apos;s own name; ARCHIVE::MEMBER names one.</source>
        <translation>Schreibt jede FILE in der verlangten Byte-Reihenfolge daneben, mit der Endung der
Reihenfolge (.z64, .v64, .n64, oder .i64 für swap-pairs) statt ihrer eigenen. Eine
vorhandene Ausgabe bleibt, außer mit --force, und wird erst ersetzt, wenn die neue
Datei ganz ist. Eine FILE, die schon in der verlangten Reihenfolge ist und deren
Ausgabe sie selbst wäre, bleibt, wie sie ist. Ein Archiv (zip, 7z, rar, tar, .gz,
.xz, .bz2, .zst) steht für jedes Image darin, geschrieben neben das Archiv unter
dem eigenen Namen des Images; ARCHIVE::MEMBER nennt eines.</translation>
    </message>
    <message>
        <source>z64 (big-endian), v64 (byte-swapped), n64 (little-endian), which need a file whose first word shows its order, or swap-pairs (the two bytes of every 16-bit pair exchanged, for any file).</source>
        <translation>z64 (Big-Endian), v64 (byte-vertauscht), n64 (Little-Endian), die eine Datei brauchen, deren erstes Wort ihre Reihenfolge zeigt, oder swap-pairs (die zwei Bytes jedes 16-Bit-Paars getauscht, für jede Datei).</translation>
    </message>
    <message>
        <source>Write to OUT instead (one FILE only).</source>
        <translation>Stattdessen nach OUT schreiben (nur eine FILE).</translation>
    </message>
    <message>
        <source>Replace an existing output.</source>
        <translation>Eine vorhandene Ausgabe ersetzen.</translation>
    </message>
    <message>
        <source>--to z64, v64, n64 or swap-pairs is needed</source>
        <translation>--to z64, v64, n64 oder swap-pairs wird gebraucht</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no order; z64, v64, n64 or swap-pairs</source>
        <translation>&apos;%1&apos; ist keine Reihenfolge; z64, v64, n64 oder swap-pairs</translation>
    </message>
    <message>
        <source>no FILE to convert</source>
        <translation>keine FILE zum Konvertieren</translation>
    </message>
    <message>
        <source>-o OUT is empty: no output is named</source>
        <translation>-o OUT ist leer: keine Ausgabe ist angegeben</translation>
    </message>
    <message>
        <source>-o names the output of one FILE only</source>
        <translation>-o nennt die Ausgabe nur einer FILE</translation>
    </message>
    <message>
        <source>An earlier FILE of this command was written to %1; nothing was written.</source>
        <translation>Eine frühere FILE dieses Befehls wurde nach %1 geschrieben; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>-o names the output of one image only; the archive holds several</source>
        <translation>-o nennt die Ausgabe nur eines Images; das Archiv enthält mehrere</translation>
    </message>
    <message>
        <source>The file changed while it was checked; nothing was written.</source>
        <translation>Die Datei hat sich beim Prüfen geändert; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>would write %1 over %2 (stored at %3: %4)</source>
        <translation>würde %1 über %2 schreiben (gespeichert bei %3: %4)</translation>
    </message>
    <message>
        <source>wrote %1 over %2 (stored at %3: %4)</source>
        <translation>schrieb %1 über %2 (gespeichert bei %3: %4)</translation>
    </message>
    <message>
        <source>would write %1 over %2, %3 (stored at %4: %5)</source>
        <translation>würde %1 über %2 schreiben, %3 (gespeichert bei %4: %5)</translation>
    </message>
    <message>
        <source>wrote %1 over %2, %3 (stored at %4: %5)</source>
        <translation>schrieb %1 über %2, %3 (gespeichert bei %4: %5)</translation>
    </message>
    <message>
        <source>Writes into each FILE the check code its boot chip computes, where the stored one is
wrong, as Fix Checksum does: in place, in the file&apos;s own byte order, under the same
lock and read-only rules, and only where the chip is known (never a guess). Exit
status 0 when all are written or right, 1 when any cannot be checked, 2 on errors.
An image inside an archive is refused: convert it out first.</source>
        <translation>Schreibt in jede FILE die Prüfsumme, die ihr Boot-Chip berechnet, wo die gespeicherte
falsch ist, wie Prüfsumme korrigieren: an Ort und Stelle, in der Byte-Reihenfolge der
Datei, unter denselben Regeln für Sperren und Schreibschutz, und nur, wo der Chip
bekannt ist (nie geraten). Exit-Status 0, wenn alle geschrieben oder richtig sind,
1, wenn eine nicht prüfbar ist, 2 bei Fehlern. Ein Image in einem Archiv wird
abgelehnt: konvertieren Sie es zuerst heraus.</translation>
    </message>
    <message>
        <source>Say what would be written, and write nothing.</source>
        <translation>Sagen, was geschrieben würde, und nichts schreiben.</translation>
    </message>
    <message>
        <source>no FILE is given</source>
        <translation>keine FILE angegeben</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Says what the dump databases say of each FILE, as the Cartridge window&apos;s Database group
does: its name, its status and which database, entry, form and hash knew it. The
databases are the window&apos;s: the system&apos;s mupen64plus.ini and every .ini, .dat and .xml
file in $XDG_DATA_HOME/cartwerk/databases. Exit status 0 when every file is known and
no bad dump, 1 when any is unknown or a bad dump, 2 on errors (also a database file
that cannot be read, which is left out).</source>
        <translation>Sagt, was die Dump-Datenbanken über jede FILE sagen, wie die Gruppe Datenbank des
Fensters Modul: ihren Namen, ihren Status und welche Datenbank, welcher Eintrag,
welche Form und welcher Hash sie kannte. Die Datenbanken sind die des Fensters: die
mupen64plus.ini des Systems und jede .ini-, .dat- und .xml-Datei in
$XDG_DATA_HOME/cartwerk/databases. Exit-Status 0, wenn jede Datei bekannt und kein
schlechter Dump ist, 1, wenn eine unbekannt oder ein schlechter Dump ist, 2 bei
Fehlern (auch bei einer nicht lesbaren Datenbankdatei, die ausgelassen wird).</translation>
    </message>
    <message>
        <source>One JSON array, an object per file.</source>
        <translation>Ein JSON-Array, ein Objekt je Datei.</translation>
    </message>
    <message>
        <source>Prints every fact the Cartridge window shows of each FILE, as &apos;Label: value&apos; lines
(a block per file), or with --json one array of an object per file. An archive
(zip, 7z, rar, tar, .gz, .xz, .bz2, .zst) is each image inside it, named
ARCHIVE » MEMBER; ARCHIVE::MEMBER names one file inside it.</source>
        <translation>Gibt alles aus, was das Fenster Modul von jeder FILE zeigt, als Zeilen &apos;Bezeichnung:
Wert&apos; (ein Block je Datei), oder mit --json ein Array mit einem Objekt je Datei. Ein
Archiv (zip, 7z, rar, tar, .gz, .xz, .bz2, .zst) steht für jedes Image darin,
genannt ARCHIVE » MEMBER; ARCHIVE::MEMBER nennt eine Datei darin.</translation>
    </message>
    <message>
        <source>Leave out the hashes, which read every file whole.</source>
        <translation>Die Hashes weglassen, die jede Datei ganz lesen.</translation>
    </message>
    <message>
        <source>CSV, as the Collection window exports it.</source>
        <translation>CSV, wie das Fenster Sammlung es exportiert.</translation>
    </message>
    <message>
        <source>Include the files of every sub-directory.</source>
        <translation>Die Dateien jedes Unterverzeichnisses einbeziehen.</translation>
    </message>
    <message>
        <source>no DIR is given</source>
        <translation>kein DIR angegeben</translation>
    </message>
    <message>
        <source>--json or --csv, not both</source>
        <translation>--json oder --csv, nicht beides</translation>
    </message>
    <message>
        <source>folder skipped: %1</source>
        <translation>Ordner übersprungen: %1</translation>
    </message>
    <message>
        <source>it is closed.</source>
        <translation>sie ist geschlossen.</translation>
    </message>
    <message>
        <source>standard output could not be written: %1</source>
        <translation>die Standardausgabe konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>%1 Name one as ARCHIVE::MEMBER.</source>
        <translation>%1 Nennen Sie eines als ARCHIVE::MEMBER.</translation>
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
        <translation>Wendet jeden PATCH (IPS, UPS, BPS, xdelta oder APS) der Reihe nach auf IMAGE in jeder
Byte-Reihenfolge an, den nächsten auf das Ergebnis des vorigen, und schreibt das
Ergebnis in eine neue Datei, standardmäßig neben IMAGE unter dem Namen des letzten
Patches mit der Endung der Reihenfolge, in der eigenen Reihenfolge von IMAGE. Ein
Patch, der seine Quelle nennt (die CRC-32 von UPS und BPS, der Header von APS), wird
in der Reihenfolge angewendet, in der IMAGE zu ihm passt; die anderen Big-Endian
(xdelta: in der Reihenfolge, deren Fenster-Prüfsummen stimmen). Nach einem geprüften
Ergebnis wird eine falsche Prüfsumme korrigiert, wo der Boot-Chip bekannt ist. Eine
vorhandene Ausgabe bleibt, außer mit --force. Exit-Status 0, wenn geschrieben wurde,
1, wenn ein Patch nicht zum Image passt, 2 bei jedem anderen Fehler.</translation>
    </message>
    <message>
        <source>The image (an archive of one image, or ARCHIVE::MEMBER), then the patches in the order to apply.</source>
        <translation>Das Image (ein Archiv mit einem Image, oder ARCHIVE::MEMBER), dann die Patches in der Reihenfolge der Anwendung.</translation>
    </message>
    <message>
        <source>Write the result as z64 (big-endian), v64 (byte-swapped) or n64 (little-endian) instead of IMAGE&apos;s own order.</source>
        <translation>Das Ergebnis als z64 (Big-Endian), v64 (byte-vertauscht) oder n64 (Little-Endian) statt in der eigenen Reihenfolge von IMAGE schreiben.</translation>
    </message>
    <message>
        <source>Write to OUT instead.</source>
        <translation>Stattdessen nach OUT schreiben.</translation>
    </message>
    <message>
        <source>Leave a wrong check code as the patches made it.</source>
        <translation>Eine falsche Prüfsumme lassen, wie die Patches sie machten.</translation>
    </message>
    <message>
        <source>Apply every patch to IMAGE in this order (z64, v64 or n64); a patch that names its source is still checked.</source>
        <translation>Jeden Patch in dieser Reihenfolge (z64, v64 oder n64) auf IMAGE anwenden; ein Patch, der seine Quelle nennt, wird trotzdem geprüft.</translation>
    </message>
    <message>
        <source>an IMAGE and at least one PATCH are needed</source>
        <translation>ein IMAGE und mindestens ein PATCH werden gebraucht</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no order; z64, v64 or n64</source>
        <translation>&apos;%1&apos; ist keine Reihenfolge; z64, v64 oder n64</translation>
    </message>
    <message>
        <source>: </source>
        <translation>: </translation>
    </message>
    <message>
        <source>Makes a patch that turns ORIGINAL into MODIFIED, each stored in any byte order and compared in
their big-endian form, as patches are shared: BPS (the default; moved data costs a few bytes),
UPS, or IPS (for images of up to 16 MiB). By default it goes beside MODIFIED under its name
with the format&apos;s extension; an existing file is kept unless --force is given. Exit status 0
when it was written, 2 otherwise.</source>
        <translation>Erstellt einen Patch, der ORIGINAL in MODIFIED verwandelt, beide in jeder Byte-Reihenfolge
gespeichert und in ihrer Big-Endian-Form verglichen, wie Patches weitergegeben werden: BPS
(Standard; verschobene Daten kosten wenige Bytes), UPS oder IPS (für Images bis 16 MiB).
Standardmäßig kommt er neben MODIFIED unter dessen Namen mit der Endung des Formats; eine
vorhandene Datei bleibt, außer mit --force. Exit-Status 0, wenn er geschrieben wurde,
sonst 2.</translation>
    </message>
    <message>
        <source>The original image and the modified one (each an archive of one image, or ARCHIVE::MEMBER).</source>
        <translation>Das Original-Image und das veränderte (jedes ein Archiv mit einem Image, oder ARCHIVE::MEMBER).</translation>
    </message>
    <message>
        <source>bps (the default), ups or ips.</source>
        <translation>bps (Standard), ups oder ips.</translation>
    </message>
    <message>
        <source>Write the patch to OUT instead.</source>
        <translation>Den Patch stattdessen nach OUT schreiben.</translation>
    </message>
    <message>
        <source>an ORIGINAL and a MODIFIED image are needed</source>
        <translation>ein ORIGINAL- und ein MODIFIED-Image werden gebraucht</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no format; bps, ups or ips</source>
        <translation>&apos;%1&apos; ist kein Format; bps, ups oder ips</translation>
    </message>
    <message>
        <source>The file changed while it was identified; nothing was renamed.</source>
        <translation>Die Datei hat sich beim Erkennen geändert; nichts wurde umbenannt.</translation>
    </message>
    <message>
        <source>Gives each FILE the name its database entry has, with the extension of its byte order
(.z64, .v64, .n64), in its own folder, as Rename to Database Name does: under the same
lock and read-only rules, and never over an existing file. Exit status 0 when every
file has its database name now, 1 when any is in no database, 2 on errors (a rename
refused, a database file that cannot be read).</source>
        <translation>Gibt jeder FILE den Namen ihres Datenbankeintrags, mit der Endung ihrer
Byte-Reihenfolge (.z64, .v64, .n64), in ihrem eigenen Ordner, wie In Datenbanknamen
umbenennen: unter denselben Regeln für Sperren und Schreibschutz, und nie über eine
vorhandene Datei. Exit-Status 0, wenn jede Datei jetzt ihren Datenbanknamen hat, 1,
wenn eine in keiner Datenbank ist, 2 bei Fehlern (eine abgelehnte Umbenennung, eine
nicht lesbare Datenbankdatei).</translation>
    </message>
    <message>
        <source>Lists every run of readable characters of FILE as &apos;OFFSET : TEXT&apos;, one a line, as the
String Parser lists and exports them (with LF line ends). An archive (zip, 7z,
rar, tar, .gz, .xz, .bz2, .zst) is read for the one image inside it; ARCHIVE::MEMBER names one of several.</source>
        <translation>Listet jede Folge lesbarer Zeichen von FILE als &apos;OFFSET : TEXT&apos;, eine je Zeile, wie der
String-Parser sie listet und exportiert (mit LF als Zeilenende). Ein Archiv (zip, 7z,
rar, tar, .gz, .xz, .bz2, .zst) wird für das eine Image darin gelesen; ARCHIVE::MEMBER
nennt eines von mehreren.</translation>
    </message>
    <message>
        <source>At least MIN characters a run (default 6; $ and hex digits allowed).</source>
        <translation>Mindestens MIN Zeichen je Folge (Standard 6; $ und Hex-Ziffern erlaubt).</translation>
    </message>
    <message>
        <source>Exchange the two bytes of every 16-bit pair of what is read (the String Parser&apos;s Byte Flip ticked). Without it or --no-byte-flip, as the String Parser sets the box for the file: ticked for a .v64, cleared for a .z64, a .n64 (read word by word reversed, as its big-endian form) and a file of unknown order.</source>
        <translation>Die zwei Bytes jedes 16-Bit-Paars des Gelesenen tauschen (Byte-Flip des String-Parsers angekreuzt). Ohne dies oder --no-byte-flip so, wie der String-Parser das Kästchen für die Datei setzt: angekreuzt für eine .v64, leer für eine .z64, eine .n64 (Wort für Wort umgedreht gelesen, als ihre Big-Endian-Form) und eine Datei unbekannter Reihenfolge.</translation>
    </message>
    <message>
        <source>Byte Flip cleared, whatever the file&apos;s order.</source>
        <translation>Byte-Flip leer, gleich welche Reihenfolge die Datei hat.</translation>
    </message>
    <message>
        <source>Digits are readable too.</source>
        <translation>Ziffern sind auch lesbar.</translation>
    </message>
    <message>
        <source>The other characters of 0x20 to 0x60 are readable too.</source>
        <translation>Die übrigen Zeichen von 0x20 bis 0x60 sind auch lesbar.</translation>
    </message>
    <message>
        <source>one FILE is searched at a time</source>
        <translation>eine FILE wird auf einmal durchsucht</translation>
    </message>
    <message>
        <source>--byte-flip and --no-byte-flip exclude each other</source>
        <translation>--byte-flip und --no-byte-flip schließen einander aus</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>ascii, shift-jis, euc-jp, utf-8, utf-16be, utf-16le, all (the default: every one but a table at once, each line saying which), or table:FILE for a table file (.tbl, HEX=text lines).</source>
        <translation>ascii, shift-jis, euc-jp, utf-8, utf-16be, utf-16le, all (Standard: alle außer einer Tabelle zugleich, jede Zeile sagt welche), oder table:FILE für eine Tabellendatei (.tbl, Zeilen HEX=Text).</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no encoding (ascii, shift-jis, euc-jp, utf-8, utf-16be, utf-16le, all, table:FILE)</source>
        <translation>&apos;%1&apos; ist keine Kodierung (ascii, shift-jis, euc-jp, utf-8, utf-16be, utf-16le, all, table:FILE)</translation>
    </message>
    <message>
        <source>Lists the runs of text of FILE as the Text Finder does, one a line: the offset in the
big-endian image and the cartridge address (0xB0000000 + offset), both in hex, the
encoding and the text, whole. A .v64 or .n64 gives the same lines as its .z64. Control
characters of a text (a table&apos;s line breaks) show as \xNN, C1 controls and marks that
reorder a line as \uNNNN. Exit status 0 when any run is found, 1 when none is, 2 on
errors.</source>
        <translation>Listet die Textfolgen von FILE wie die Textsuche, eine je Zeile: der Offset im
Big-Endian-Image und die Moduladresse (0xB0000000 + Offset), beide hexadezimal, die
Kodierung und der Text, ganz. Eine .v64 oder .n64 ergibt dieselben Zeilen wie ihre
.z64. Steuerzeichen eines Textes (die Zeilenumbrüche einer Tabelle) erscheinen als
\xNN, C1-Steuerzeichen und Zeichen, die eine Zeile umordnen, als \uNNNN. Exit-Status
0, wenn eine Folge gefunden wird, 1, wenn keine, 2 bei Fehlern.</translation>
    </message>
    <message>
        <source>At least MIN characters a run (default 6).</source>
        <translation>Mindestens MIN Zeichen je Folge (Standard 6).</translation>
    </message>
    <message>
        <source>Leave out runs of nothing but white space, or of one character again and again.</source>
        <translation>Folgen weglassen, die nur aus Leerraum oder immer demselben Zeichen bestehen.</translation>
    </message>
    <message>
        <source>One JSON array, an object per run.</source>
        <translation>Ein JSON-Array, ein Objekt je Folge.</translation>
    </message>
    <message>
        <source>Tab-separated, a line of titles first.</source>
        <translation>Tabulatorgetrennt, zuerst eine Zeile mit Titeln.</translation>
    </message>
    <message>
        <source>one FILE is read at a time</source>
        <translation>eine FILE wird auf einmal gelesen</translation>
    </message>
    <message>
        <source>--json and --tsv exclude each other</source>
        <translation>--json und --tsv schließen einander aus</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no number of characters</source>
        <translation>&apos;%1&apos; ist keine Anzahl von Zeichen</translation>
    </message>
    <message>
        <source>Finds TEXT in FILE in every encoding at once (or the one --encoding names), one line a
hit: its offset in the big-endian image and its cartridge address, in hex, the
encoding and the run of text that holds it. With --relative, TEXT is a word of letters
found wherever the bytes rise and fall like its letters, as in games with codes of
their own; each hit adds the table it implies. Exit status 0 when found, 1 when not,
2 on errors.</source>
        <translation>Sucht TEXT in FILE in allen Kodierungen zugleich (oder der, die --encoding nennt), eine
Zeile je Treffer: sein Offset im Big-Endian-Image und seine Moduladresse, hexadezimal,
die Kodierung und die Textfolge, die ihn enthält. Mit --relative ist TEXT ein Wort aus
Buchstaben, gefunden, wo immer die Bytes wie seine Buchstaben steigen und fallen, wie in
Spielen mit eigenen Codes; jeder Treffer fügt die Tabelle hinzu, die er ergibt.
Exit-Status 0, wenn gefunden, 1, wenn nicht, 2 bei Fehlern.</translation>
    </message>
    <message>
        <source>TEXT is the text to find (UTF-8), FILE an image, an archive or ARCHIVE::MEMBER.</source>
        <translation>TEXT ist der zu suchende Text (UTF-8), FILE ein Image, ein Archiv oder ARCHIVE::MEMBER.</translation>
    </message>
    <message>
        <source>Relative search: TEXT is a word of at least 3 letters A to Z (in capitals, the table it implies is in capitals too).</source>
        <translation>Relative Suche: TEXT ist ein Wort aus mindestens 3 Buchstaben von A bis Z (in Großbuchstaben ist auch die ergebene Tabelle in Großbuchstaben).</translation>
    </message>
    <message>
        <source>One JSON array, an object per hit; a relative hit adds &quot;table&quot;.</source>
        <translation>Ein JSON-Array, ein Objekt je Treffer; ein relativer Treffer fügt &quot;table&quot; hinzu.</translation>
    </message>
    <message>
        <source>TEXT and one FILE are wanted</source>
        <translation>TEXT und eine FILE werden gebraucht</translation>
    </message>
    <message>
        <source>--relative reads the game&apos;s own codes; it takes no --encoding</source>
        <translation>--relative liest die eigenen Codes des Spiels; es nimmt kein --encoding</translation>
    </message>
    <message>
        <source>TEXT is no UTF-8</source>
        <translation>TEXT ist kein UTF-8</translation>
    </message>
    <message>
        <source>ok (%1, as the %2 computes it, %3)</source>
        <translation>ok (%1, wie der %2 sie berechnet, %3)</translation>
    </message>
    <message>
        <source>ok (%1, as the %2 computes it)</source>
        <translation>ok (%1, wie der %2 sie berechnet)</translation>
    </message>
    <message>
        <source>wrong (stored %1, the %2 computes %3, %4)</source>
        <translation>falsch (gespeichert %1, der %2 berechnet %3, %4)</translation>
    </message>
    <message>
        <source>wrong (stored %1, the %2 computes %3)</source>
        <translation>falsch (gespeichert %1, der %2 berechnet %3)</translation>
    </message>
    <message>
        <source>unknown (%1)</source>
        <translation>unbekannt (%1)</translation>
    </message>
    <message>
        <source>Checks the check code of each FILE against the one its boot chip computes, one line a
file: &apos;ok&apos;, &apos;wrong&apos; or &apos;unknown&apos; (the chip is unknown, or the file no image), with the
reason. Exit status 0 when all are ok, 1 when any is wrong or unknown, 2 when any
cannot be read. An archive is each image inside it; ARCHIVE::MEMBER names one.</source>
        <translation>Prüft die Prüfsumme jeder FILE gegen die, die ihr Boot-Chip berechnet, eine Zeile je
Datei: &apos;ok&apos;, &apos;falsch&apos; oder &apos;unbekannt&apos; (der Chip ist unbekannt, oder die Datei kein
Image), mit dem Grund. Exit-Status 0, wenn alle ok sind, 1, wenn eine falsch oder
unbekannt ist, 2, wenn eine nicht gelesen werden kann. Ein Archiv steht für jedes Image
darin; ARCHIVE::MEMBER nennt eines.</translation>
    </message>
    <message>
        <source>Usage: cartwerk-cli COMMAND [options] FILE...
The rules of Cartwerk for Nintendo 64 cartridge images, for scripts.

Commands:
</source>
        <translation>Aufruf: cartwerk-cli BEFEHL [Optionen] FILE...
Die Regeln von Cartwerk für Nintendo-64-Modul-Images, für Skripte.

Befehle:
</translation>
    </message>
    <message>
        <source>
&apos;cartwerk-cli COMMAND --help&apos; tells more; --version shows the version.
</source>
        <translation>
&apos;cartwerk-cli BEFEHL --help&apos; sagt mehr; --version zeigt die Version.
</translation>
    </message>
    <message>
        <source>no command &apos;%1&apos; (see cartwerk-cli --help)</source>
        <translation>kein Befehl &apos;%1&apos; (siehe cartwerk-cli --help)</translation>
    </message>
    <message>
        <source>the Collection window&apos;s table of directories, as text, CSV or JSON</source>
        <translation>die Tabelle des Fensters Sammlung für Verzeichnisse, als Text, CSV oder JSON</translation>
    </message>
    <message>
        <source>what of a dump database directories hold and miss, or its fixdat</source>
        <translation>was Verzeichnisse von einer Dump-Datenbank haben und was fehlt, oder ihre Fixdat</translation>
    </message>
    <message>
        <source>Prints the Collection window&apos;s table of the DIRs: a row per file (the file list&apos;s files)
and per image inside an archive (&quot;ARCHIVE » MEMBER&quot;), with its header, the hashes of
the images and what the dump databases call them; with several DIRs, each row&apos;s
folder first. Aligned columns without the hashes, --csv as the window&apos;s Export writes
it, or --json one array of an object per row. Exit status 0, or 2 when a DIR or any
file cannot be read.</source>
        <translation>Gibt die Tabelle des Fensters Sammlung für die DIRs aus: eine Zeile je Datei (die
Dateien der Dateiliste) und je Image in einem Archiv (&quot;ARCHIVE » MEMBER&quot;), mit ihrem
Header, den Hashes der Images und dem, wie die Dump-Datenbanken sie nennen; bei mehreren
DIRs zuerst der Ordner jeder Zeile. Ausgerichtete Spalten ohne die Hashes, --csv wie der
Export des Fensters, oder --json ein Array mit einem Objekt je Zeile. Exit-Status 0,
oder 2, wenn ein DIR oder eine Datei nicht gelesen werden kann.</translation>
    </message>
    <message>
        <source>A directory of images and archives.</source>
        <translation>Ein Verzeichnis mit Images und Archiven.</translation>
    </message>
    <message>
        <source>One JSON array, an object per row.</source>
        <translation>Ein JSON-Array, ein Objekt je Zeile.</translation>
    </message>
    <message>
        <source>Holds the DIRs, one library, against DATABASE (a Logiqx DAT, or an .ini as
mupen64plus.ini): the counts, then every entry of the database with its status and the
file that holds it (&quot;ARCHIVE » MEMBER&quot; inside an archive), or &quot;missing&quot;. --json one
array of an object per entry, --csv the missing as CSV, --fixdat OUT the missing as a
Logiqx DAT written to OUT (the counts printed). Exit status 0 when nothing is missing,
1 when something is, 2 when DATABASE, a DIR, a file in them or OUT cannot be read or
written.</source>
        <translation>Hält die DIRs, eine Bibliothek, gegen DATABASE (eine Logiqx-DAT oder eine .ini wie
mupen64plus.ini): die Zahlen, dann jeden Eintrag der Datenbank mit seinem Status und der
Datei, die ihn enthält (&quot;ARCHIVE » MEMBER&quot; in einem Archiv), oder &quot;fehlt&quot;. --json ein
Array mit einem Objekt je Eintrag, --csv die fehlenden als CSV, --fixdat OUT die
fehlenden als Logiqx-DAT nach OUT geschrieben (die Zahlen ausgegeben). Exit-Status 0,
wenn nichts fehlt, 1, wenn etwas fehlt, 2, wenn DATABASE, ein DIR, eine Datei darin
oder OUT nicht gelesen oder geschrieben werden kann.</translation>
    </message>
    <message>
        <source>A DAT or ini file, then the directories of the library.</source>
        <translation>Eine DAT- oder ini-Datei, dann die Verzeichnisse der Bibliothek.</translation>
    </message>
    <message>
        <source>One JSON array, an object per entry of the database.</source>
        <translation>Ein JSON-Array, ein Objekt je Eintrag der Datenbank.</translation>
    </message>
    <message>
        <source>The missing entries as CSV.</source>
        <translation>Die fehlenden Einträge als CSV.</translation>
    </message>
    <message>
        <source>Write the missing entries as a Logiqx DAT to OUT.</source>
        <translation>Die fehlenden Einträge als Logiqx-DAT nach OUT schreiben.</translation>
    </message>
    <message>
        <source>no DATABASE and DIR are given</source>
        <translation>keine DATABASE und kein DIR angegeben</translation>
    </message>
    <message>
        <source>--json, --csv or --fixdat, one of them</source>
        <translation>--json, --csv oder --fixdat, nur eines davon</translation>
    </message>
    <message>
        <source>--fixdat OUT is empty: no output is named</source>
        <translation>--fixdat OUT ist leer: keine Ausgabe ist angegeben</translation>
    </message>
</context>
</TS>
