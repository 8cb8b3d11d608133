<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Ferrowind</name>
    <message>
        <source>Ferrowind v%1</source>
        <translation>Ferrowind v%1</translation>
    </message>
    <message>
        <source>Download from GitHub</source>
        <translation>Von GitHub herunterladen</translation>
    </message>
    <message>
        <source>tolvarik`s Projects</source>
        <translation>Projekte von tolvarik</translation>
    </message>
    <message>
        <source>About Ferrowind</source>
        <translation>Über Ferrowind</translation>
    </message>
    <message>
        <source>Created by tolvarik</source>
        <translation>Erstellt von tolvarik</translation>
    </message>
    <message>
        <source>Use this tool to download GitHub projects easily.</source>
        <translation>Mit diesem Programm laden Sie GitHub-Projekte ganz einfach herunter.</translation>
    </message>
    <message>
        <source>You can download any repository via URL or from tolvarik`s projects list.</source>
        <translation>Sie können jedes Repository über seine Adresse herunterladen oder aus der Projektliste von tolvarik.</translation>
    </message>
    <message>
        <source>Downloading repository...</source>
        <translation>Repository wird heruntergeladen …</translation>
    </message>
    <message>
        <source>Downloading %1...</source>
        <translation>%1 wird heruntergeladen …</translation>
    </message>
    <message>
        <source>Done!</source>
        <translation>Fertig!</translation>
    </message>
    <message>
        <source>%1 has downloaded successfully!</source>
        <translation>%1 wurde erfolgreich heruntergeladen!</translation>
    </message>
    <message>
        <source>Fetched from its default branch, %1</source>
        <translation>Aus seinem Standard-Branch geholt: %1</translation>
    </message>
    <message>
        <source>Its files are in the new folder %1</source>
        <translation>Seine Dateien liegen im neuen Ordner %1</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Heruntergeladen</translation>
    </message>
    <message>
        <source>Not enough memory to hold the download</source>
        <translation>Nicht genug Arbeitsspeicher für den Download</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Failed to download project:</source>
        <translation>Das Projekt konnte nicht heruntergeladen werden:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>%1 herunterladen</translation>
    </message>
    <message>
        <source>tolvarik`s GitHub Projects</source>
        <translation>GitHub-Projekte von tolvarik</translation>
    </message>
    <message>
        <source>Project list</source>
        <translation>Projektliste</translation>
    </message>
    <message>
        <source>tolvarik`s repositories, each with a button to download it</source>
        <translation>Die Repositorys von tolvarik, jedes mit einem Knopf zum Herunterladen</translation>
    </message>
    <message>
        <source>Project list position</source>
        <translation>Position in der Projektliste</translation>
    </message>
    <message>
        <source>Refresh List</source>
        <translation>Liste aktualisieren</translation>
    </message>
    <message>
        <source>Load tolvarik`s list of repositories again</source>
        <translation>Die Liste der Repositorys von tolvarik neu laden</translation>
    </message>
    <message>
        <source>Loading projects...</source>
        <translation>Projekte werden geladen …</translation>
    </message>
    <message>
        <source>Not enough memory for the list</source>
        <translation>Nicht genug Arbeitsspeicher für die Liste</translation>
    </message>
    <message>
        <source>Error loading projects: %1</source>
        <translation>Fehler beim Laden der Projekte: %1</translation>
    </message>
    <message>
        <source>Enter GitHub repository URL...</source>
        <translation>Adresse des GitHub-Repositorys eingeben …</translation>
    </message>
    <message>
        <source>GitHub repository address</source>
        <translation>Adresse des GitHub-Repositorys</translation>
    </message>
    <message>
        <source>The address of the repository to download, such as https://github.com/owner/name</source>
        <translation>Die Adresse des Repositorys, das heruntergeladen werden soll, etwa https://github.com/besitzer/name</translation>
    </message>
    <message>
        <source>Select Download Folder</source>
        <translation>Download-Ordner wählen</translation>
    </message>
    <message>
        <source>Choose the folder that downloads are unpacked into</source>
        <translation>Den Ordner wählen, in den Downloads entpackt werden</translation>
    </message>
    <message>
        <source>Download folder</source>
        <translation>Download-Ordner</translation>
    </message>
    <message>
        <source>Download Path: %1</source>
        <translation>Download-Pfad: %1</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Download-Fortschritt</translation>
    </message>
    <message>
        <source>Download status</source>
        <translation>Download-Status</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Download the repository at the address above and unpack it into the download folder</source>
        <translation>Das Repository unter der obigen Adresse herunterladen und in den Download-Ordner entpacken</translation>
    </message>
    <message>
        <source>Install Path: %1</source>
        <translation>Installationspfad: %1</translation>
    </message>
    <message>
        <source>Missing URL</source>
        <translation>Adresse fehlt</translation>
    </message>
    <message>
        <source>Please enter a valid GitHub repository URL.</source>
        <translation>Bitte geben Sie eine gültige Adresse eines GitHub-Repositorys ein.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>No file manager could be started to show the folder %1</source>
        <translation>Es konnte kein Dateimanager gestartet werden, um den Ordner %1 anzuzeigen</translation>
    </message>
    <message>
        <source>Fetched from its branch %1</source>
        <translation>Aus seinem Branch geholt: %1</translation>
    </message>
    <message>
        <source>Fetched from its tag %1</source>
        <translation>Aus seinem Tag geholt: %1</translation>
    </message>
    <message>
        <source>Fetched from commit %1</source>
        <translation>Aus Commit %1 geholt</translation>
    </message>
    <message>
        <source>Its files are from commit %1</source>
        <translation>Seine Dateien stammen aus Commit %1</translation>
    </message>
</context>
<context>
    <name>archive</name>
    <message>
        <source> for &apos;%1&apos;</source>
        <translation> für „%1“</translation>
    </message>
    <message>
        <source>Refusing to write through the symbolic link %1%2</source>
        <translation>Durch die symbolische Verknüpfung %1%2 wird nicht geschrieben</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: a file of that name exists</source>
        <translation>Ordner %1%2 kann nicht erstellt werden: Eine Datei dieses Namens existiert</translation>
    </message>
    <message>
        <source>Cannot open folder %1%2: %3</source>
        <translation>Ordner %1%2 kann nicht geöffnet werden: %3</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;: &apos;%2&apos; is a symbolic link to &apos;%3&apos;, which does not exist</source>
        <translation>Ordner „%1“ kann nicht erstellt werden: „%2“ ist eine symbolische Verknüpfung auf „%3“, das nicht existiert</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;: %2</source>
        <translation>Ordner „%1“ kann nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>Cannot open folder &apos;%1&apos;: %2</source>
        <translation>Ordner „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: %3</source>
        <translation>Ordner %1%2 kann nicht erstellt werden: %3</translation>
    </message>
    <message>
        <source>Cannot create the link %1%2: %3</source>
        <translation>Die Verknüpfung %1%2 kann nicht erstellt werden: %3</translation>
    </message>
    <message>
        <source>Cannot create %1%2: %3</source>
        <translation>%1%2 kann nicht erstellt werden: %3</translation>
    </message>
    <message>
        <source>Cannot replace %1%2: %3</source>
        <translation>%1%2 kann nicht ersetzt werden: %3</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: a symbolic link of that name exists</source>
        <translation>Ordner %1%2 kann nicht erstellt werden: Eine symbolische Verknüpfung dieses Namens existiert</translation>
    </message>
    <message>
        <source>Cannot replace the folder %1 with a link</source>
        <translation>Der Ordner %1 kann nicht durch eine Verknüpfung ersetzt werden</translation>
    </message>
    <message>
        <source>Cannot replace the folder %1 with a file</source>
        <translation>Der Ordner %1 kann nicht durch eine Datei ersetzt werden</translation>
    </message>
    <message>
        <source>Cannot set the time of %1%2: %3</source>
        <translation>Die Zeit von %1%2 kann nicht gesetzt werden: %3</translation>
    </message>
    <message>
        <source>Cannot set the permissions of %1%2: %3</source>
        <translation>Die Zugriffsrechte von %1%2 können nicht gesetzt werden: %3</translation>
    </message>
    <message>
        <source>Cannot set the time of &apos;%1&apos;: %2</source>
        <translation>Die Zeit von „%1“ kann nicht gesetzt werden: %2</translation>
    </message>
    <message>
        <source>Cannot create a folder for the archive: &apos;%1&apos; and its numbered names are all taken</source>
        <translation>Für das Archiv kann kein Ordner erstellt werden: „%1“ und alle nummerierten Namen sind vergeben</translation>
    </message>
    <message>
        <source>A name or link target is too long to hold</source>
        <translation>Ein Name oder Verknüpfungsziel ist zu lang</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <comment>%n byte</comment>
        <translation>
            <numerusform>%n Byte</numerusform>
            <numerusform>%n Bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds more than the %2 its archive entry declares</source>
        <translation>„%1“ enthält mehr als die %2, die sein Archiveintrag angibt</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds only %2 of the %3 its archive entry declares</source>
        <translation>„%1“ enthält nur %2 der %3, die sein Archiveintrag angibt</translation>
    </message>
    <message>
        <source>Link target too long: %1 points at %2 bytes, more than %3</source>
        <translation>Verknüpfungsziel zu lang: %1 verweist auf %2 Bytes, mehr als %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 is %2 bytes long, more than %3</source>
        <translation>Eintragsname zu lang: %1 ist %2 Bytes lang, mehr als %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 has a part of %2 bytes, more than %3</source>
        <translation>Eintragsname zu lang: %1 hat einen Teil von %2 Bytes, mehr als %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 lies %2 folders deep, more than %3</source>
        <translation>Eintragsname zu lang: %1 liegt %2 Ordner tief, mehr als %3</translation>
    </message>
    <message>
        <source>Not enough space in &apos;%1&apos;: the archive needs %2, %3 are free</source>
        <translation>Nicht genug Platz in „%1“: Das Archiv braucht %2, frei sind %3</translation>
    </message>
    <message>
        <source>Not enough space in &apos;%1&apos;: the archive holds %2 files and %3 folders, room is left for %4</source>
        <translation>Nicht genug Platz in „%1“: Das Archiv enthält %2 Dateien und %3 Ordner, Platz ist noch für %4</translation>
    </message>
    <message>
        <source>Cannot extract &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht entpackt werden: %2</translation>
    </message>
    <message>
        <source>Cannot start inflating: out of memory</source>
        <translation>Das Entpacken kann nicht beginnen: Der Arbeitsspeicher reicht nicht</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is encrypted; encrypted archives are not supported</source>
        <translation>„%1“ ist verschlüsselt; verschlüsselte Archive werden nicht unterstützt</translation>
    </message>
    <message>
        <source>&apos;%1&apos; uses compression method %2, which Ferrowind cannot read</source>
        <translation>„%1“ verwendet die Kompressionsmethode %2, die Ferrowind nicht lesen kann</translation>
    </message>
    <message numerus="yes">
        <source>The archive lists %n entries, but none could be read</source>
        <comment>The archive lists %n entry, but none could be read</comment>
        <translation>
            <numerusform>Das Archiv führt %n Eintrag auf, aber keiner konnte gelesen werden</numerusform>
            <numerusform>Das Archiv führt %n Einträge auf, aber keiner konnte gelesen werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The archive lists %n entries, but only %1 could be read</source>
        <comment>The archive lists %n entry, but only %1 could be read</comment>
        <translation>
            <numerusform>Das Archiv führt %n Eintrag auf, aber nur %1 konnten gelesen werden</numerusform>
            <numerusform>Das Archiv führt %n Einträge auf, aber nur %1 konnten gelesen werden</numerusform>
        </translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>ZIP reader unavailable</source>
        <translation>ZIP-Leser nicht verfügbar</translation>
    </message>
    <message>
        <source>Not a ZIP archive: %1</source>
        <translation>Kein ZIP-Archiv: %1</translation>
    </message>
    <message>
        <source>unrecognized data</source>
        <translation>unbekannte Daten</translation>
    </message>
    <message>
        <source>damaged entry header</source>
        <translation>beschädigter Eintragskopf</translation>
    </message>
    <message>
        <source>Cannot read the entry &apos;%1&apos;: %2</source>
        <translation>Der Eintrag „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot read entry %1 of the archive: %2</source>
        <translation>Eintrag %1 des Archivs kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot read the archive: an entry has no name</source>
        <translation>Das Archiv kann nicht gelesen werden: Ein Eintrag hat keinen Namen</translation>
    </message>
    <message>
        <source>Cannot read the archive: %1</source>
        <translation>Das Archiv kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Cannot read the archive: its entries do not read the same twice</source>
        <translation>Das Archiv kann nicht gelesen werden: Seine Einträge lesen sich beim zweiten Mal anders</translation>
    </message>
    <message>
        <source>damaged data</source>
        <translation>beschädigte Daten</translation>
    </message>
    <message>
        <source>Cannot start the threads that write the files</source>
        <translation>Die Threads, die die Dateien schreiben, können nicht gestartet werden</translation>
    </message>
    <message>
        <source>The archive is closed</source>
        <translation>Das Archiv ist geschlossen</translation>
    </message>
    <message>
        <source>The archive has been extracted already</source>
        <translation>Das Archiv wurde bereits entpackt</translation>
    </message>
</context>
<context>
    <name>download</name>
    <message>
        <source>The server sent part of the archive (206) without being asked for a part (%1)</source>
        <translation>Der Server hat einen Teil des Archivs gesendet (206), ohne dass ein Teil angefordert wurde (%1)</translation>
    </message>
    <message>
        <source>The server answered 304 Not Modified to a request without a condition (%1)</source>
        <translation>Der Server hat auf eine Anfrage ohne Bedingung mit 304 Not Modified geantwortet (%1)</translation>
    </message>
    <message>
        <source>The server sent the archive with a content coding (%1); Ferrowind asks for none</source>
        <translation>Der Server hat das Archiv mit einer Inhaltskodierung gesendet (%1); Ferrowind fordert keine an</translation>
    </message>
    <message>
        <source>The archive</source>
        <translation>Das Archiv</translation>
    </message>
    <message>
        <source>Invalid Content-Length header: %1</source>
        <translation>Ungültiger Content-Length-Header: %1</translation>
    </message>
    <message>
        <source>the answer is not a repository&apos;s record</source>
        <translation>die Antwort ist nicht der Datensatz eines Repositorys</translation>
    </message>
    <message>
        <source>the record names its default branch twice</source>
        <translation>der Datensatz nennt seinen Standard-Branch zweimal</translation>
    </message>
    <message>
        <source>the record&apos;s default branch is not a text</source>
        <translation>der Standard-Branch des Datensatzes ist kein Text</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>leer ist</translation>
    </message>
    <message>
        <source>is longer than %1 bytes</source>
        <translation>länger als %1 Bytes ist</translation>
    </message>
    <message>
        <source>is not UTF-8 text</source>
        <translation>kein UTF-8-Text ist</translation>
    </message>
    <message>
        <source>holds a control character</source>
        <translation>ein Steuerzeichen enthält</translation>
    </message>
    <message>
        <source>holds a character that turns the direction of text</source>
        <translation>ein Zeichen enthält, das die Schreibrichtung umkehrt</translation>
    </message>
    <message>
        <source>holds a blank or a line separator</source>
        <translation>ein Leerzeichen oder einen Zeilentrenner enthält</translation>
    </message>
    <message>
        <source>breaks git&apos;s rules for branch names</source>
        <translation>gegen die Regeln von git für Branch-Namen verstößt</translation>
    </message>
    <message>
        <source>the answer is not JSON</source>
        <translation>die Antwort ist kein JSON</translation>
    </message>
    <message>
        <source>%1, where a repository&apos;s record was asked for</source>
        <translation>%1, als der Datensatz eines Repositorys angefordert wurde</translation>
    </message>
    <message>
        <source>the repository&apos;s record names no default branch</source>
        <translation>der Datensatz des Repositorys nennt keinen Standard-Branch</translation>
    </message>
    <message>
        <source>the repository&apos;s record names the default branch &apos;%1&apos;, which %2</source>
        <translation>der Datensatz des Repositorys nennt den Standard-Branch „%1“, der %2</translation>
    </message>
    <message numerus="yes">
        <source>%n links were written as text files</source>
        <comment>%n link was written as a text file</comment>
        <translation>
            <numerusform>%n Verknüpfung wurde als Textdatei geschrieben</numerusform>
            <numerusform>%n Verknüpfungen wurden als Textdateien geschrieben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names were changed: this folder&apos;s file system does not tell them apart</source>
        <comment>%n name was changed: this folder&apos;s file system does not tell it from another</comment>
        <translation>
            <numerusform>%n Name wurde geändert: Das Dateisystem dieses Ordners unterscheidet ihn nicht von einem anderen</numerusform>
            <numerusform>%n Namen wurden geändert: Das Dateisystem dieses Ordners unterscheidet sie nicht</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names were changed: this folder&apos;s file system does not take them</source>
        <comment>%n name was changed: this folder&apos;s file system does not take it</comment>
        <translation>
            <numerusform>%n Name wurde geändert: Das Dateisystem dieses Ordners nimmt ihn nicht an</numerusform>
            <numerusform>%n Namen wurden geändert: Das Dateisystem dieses Ordners nimmt sie nicht an</numerusform>
        </translation>
    </message>
    <message>
        <source>; </source>
        <comment>between the lines</comment>
        <translation>; </translation>
    </message>
    <message>
        <source>: a link, written as a text file holding its target</source>
        <translation>: eine Verknüpfung, geschrieben als Textdatei mit ihrem Ziel</translation>
    </message>
    <message>
        <source>%1; asking GitHub&apos;s API for its default branch failed: %2</source>
        <translation>%1; die Abfrage des Standard-Branches bei der API von GitHub ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>%1: no such repository, or it is private, or %2</source>
        <translation>%1: Dieses Repository gibt es nicht, es ist privat oder %2</translation>
    </message>
    <message>
        <source>it has no branch named %1</source>
        <translation>es hat keinen Branch namens %1</translation>
    </message>
    <message>
        <source>the repository&apos;s record</source>
        <translation>der Datensatz des Repositorys</translation>
    </message>
    <message>
        <source>it has no tag named %1</source>
        <translation>es hat kein Tag namens %1</translation>
    </message>
    <message>
        <source>it has no commit %1</source>
        <translation>es hat keinen Commit %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name that git gives a branch or tag, nor a commit&apos;s</source>
        <translation>„%1“ ist kein Name, den git einem Branch oder Tag gibt, und auch keiner eines Commits</translation>
    </message>
    <message>
        <source>it has no branch, tag or commit named %1</source>
        <translation>es hat keinen Branch, kein Tag und keinen Commit namens %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name that git gives a tag</source>
        <translation>„%1“ ist kein Name, den git einem Tag gibt</translation>
    </message>
</context>
<context>
    <name>net</name>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Not a web address (it needs http:// or https://): %1</source>
        <translation>Keine Webadresse (sie braucht http:// oder https://): %1</translation>
    </message>
    <message>
        <source>Not a usable address (%1): %2</source>
        <translation>Keine verwendbare Adresse (%1): %2</translation>
    </message>
    <message>
        <source>The server redirected to an address without TLS: %1</source>
        <translation>Der Server hat auf eine Adresse ohne TLS umgeleitet: %1</translation>
    </message>
    <message>
        <source>The server redirected to an empty address (%1)</source>
        <translation>Der Server hat auf eine leere Adresse umgeleitet (%1)</translation>
    </message>
    <message>
        <source>The server redirected without an address (%1)</source>
        <translation>Der Server hat ohne Adresse umgeleitet (%1)</translation>
    </message>
    <message>
        <source>HTTP client setup failed: %1</source>
        <translation>Der HTTP-Client konnte nicht eingerichtet werden: %1</translation>
    </message>
    <message>
        <source> for %1</source>
        <translation> für %1</translation>
    </message>
    <message>
        <source>HTTP client could not be started</source>
        <translation>Der HTTP-Client konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>A request header holds a line break</source>
        <translation>Ein Anfrage-Header enthält einen Zeilenumbruch</translation>
    </message>
    <message>
        <source>The server&apos;s answer has a header line longer than %1 KB</source>
        <translation>Die Antwort des Servers hat eine Kopfzeile länger als %1 KB</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read: out of memory, or a header line longer than %1 KB</source>
        <translation>Die Antwort des Servers konnte nicht gelesen werden: nicht genug Arbeitsspeicher oder eine Kopfzeile länger als %1 KB</translation>
    </message>
    <message>
        <source>%1 (%2) is larger than the memory this computer has free (%3)</source>
        <translation>%1 (%2) ist größer als der freie Arbeitsspeicher dieses Computers (%3)</translation>
    </message>
    <message>
        <source>%1 (%2 so far) is larger than the memory this computer has free (%3)</source>
        <translation>%1 (bisher %2) ist größer als der freie Arbeitsspeicher dieses Computers (%3)</translation>
    </message>
    <message>
        <source>; try again now</source>
        <translation>; versuchen Sie es jetzt erneut</translation>
    </message>
    <message>
        <source>; try again after %1</source>
        <translation>; versuchen Sie es nach %1 Uhr erneut</translation>
    </message>
    <message>
        <source>: API rate limit exceeded</source>
        <translation>: API-Ratenlimit überschritten</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB</source>
        <translation>%1 ist größer als %2 MiB</translation>
    </message>
    <message>
        <source>%1 is larger than %2 KiB</source>
        <translation>%1 ist größer als %2 KiB</translation>
    </message>
    <message>
        <source>The API sent %1 with a content coding (%2); Ferrowind asks for gzip at most</source>
        <translation>Die API hat %1 mit einer Inhaltskodierung gesendet (%2); Ferrowind fordert höchstens gzip an</translation>
    </message>
    <message>
        <source>the API sent %1 with a content coding (%2); Ferrowind asks for gzip at most</source>
        <translation>%1 kam von der API mit einer Inhaltskodierung (%2); Ferrowind fordert höchstens gzip an</translation>
    </message>
    <message>
        <source>The API sent %1 with a content coding (%2); Ferrowind asks for none</source>
        <translation>Die API hat %1 mit einer Inhaltskodierung gesendet (%2); Ferrowind fordert keine an</translation>
    </message>
    <message>
        <source>the API sent %1 with a content coding (%2); Ferrowind asks for none</source>
        <translation>%1 kam von der API mit einer Inhaltskodierung (%2); Ferrowind fordert keine an</translation>
    </message>
</context>
<context>
    <name>projects</name>
    <message>
        <source>The list&apos;s Link header cannot be read at character %1</source>
        <translation>Der Link-Header der Liste kann bei Zeichen %1 nicht gelesen werden</translation>
    </message>
    <message>
        <source>The list answer</source>
        <translation>Die Antwort mit der Liste</translation>
    </message>
    <message>
        <source>The list&apos;s next page has an address longer than %1 characters</source>
        <translation>Die nächste Seite der Liste hat eine Adresse länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>The list&apos;s next page is not on %1: %2</source>
        <translation>Die nächste Seite der Liste liegt nicht auf %1: %2</translation>
    </message>
    <message>
        <source>%1, though nothing was asked conditionally</source>
        <translation>%1, obwohl nichts unter einer Bedingung angefordert wurde</translation>
    </message>
    <message>
        <source>The list&apos;s pages lead round in a loop, back to %1</source>
        <translation>Die Seiten der Liste führen im Kreis zurück zu %1</translation>
    </message>
    <message>
        <source>The list goes on beyond %1 pages</source>
        <translation>Die Liste geht über %1 Seiten hinaus</translation>
    </message>
    <message>
        <source>Page %1 of the list is not a list of repositories but %2</source>
        <translation>Seite %1 der Liste ist keine Liste von Repositorys, sondern %2</translation>
    </message>
    <message>
        <source>The answer is not a list of repositories but %1</source>
        <translation>Die Antwort ist keine Liste von Repositorys, sondern %1</translation>
    </message>
    <message>
        <source>Entry %1 of the list is not a repository but %2</source>
        <translation>Eintrag %1 der Liste ist kein Repository, sondern %2</translation>
    </message>
    <message>
        <source>The answer is not JSON: %1</source>
        <translation>Die Antwort ist kein JSON: %1</translation>
    </message>
    <message>
        <source>The list holds more than %1 repositories</source>
        <translation>Die Liste enthält mehr als %1 Repositorys</translation>
    </message>
    <message>
        <source>The answer is nested more than %1 levels deep</source>
        <translation>Die Antwort ist mehr als %1 Ebenen tief verschachtelt</translation>
    </message>
    <message>
        <source>The answer is not JSON</source>
        <translation>Die Antwort ist kein JSON</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>No description provided.</source>
        <translation>Keine Beschreibung vorhanden.</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>ein Objekt</translation>
    </message>
    <message>
        <source>a list</source>
        <translation>eine Liste</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>eine Zeichenkette</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>ein Wahrheitswert</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>binary data</source>
        <translation>Binärdaten</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <source>the list answer</source>
        <translation>die Antwort mit der Liste</translation>
    </message>
</context>
</TS>
