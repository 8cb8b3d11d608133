<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Ferrowind</name>
    <message>
        <source>Ferrowind v%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download from GitHub</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tolvarik`s Projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Ferrowind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created by tolvarik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use this tool to download GitHub projects easily.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can download any repository via URL or from tolvarik`s projects list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading repository...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has downloaded successfully!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetched from its default branch, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its files are in the new folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory to hold the download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to download project:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tolvarik`s GitHub Projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tolvarik`s repositories, each with a button to download it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project list position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load tolvarik`s list of repositories again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading projects...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory for the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error loading projects: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter GitHub repository URL...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GitHub repository address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The address of the repository to download, such as https://github.com/owner/name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Download Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder that downloads are unpacked into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Path: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download the repository at the address above and unpack it into the download folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install Path: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid GitHub repository URL.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>archive</name>
    <message>
        <source> for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refusing to write through the symbolic link %1%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: a file of that name exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open folder %1%2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;: &apos;%2&apos; is a symbolic link to &apos;%3&apos;, which does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open folder &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the link %1%2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create %1%2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot replace %1%2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: a symbolic link of that name exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot replace the folder %1 with a link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot replace the folder %1 with a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot set the time of %1%2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot set the permissions of %1%2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot set the time of &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create a folder for the archive: &apos;%1&apos; and its numbered names are all taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A name or link target is too long to hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <comment>%n byte</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds more than the %2 its archive entry declares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds only %2 of the %3 its archive entry declares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link target too long: %1 points at %2 bytes, more than %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry name too long: %1 is %2 bytes long, more than %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry name too long: %1 has a part of %2 bytes, more than %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry name too long: %1 lies %2 folders deep, more than %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough space in &apos;%1&apos;: the archive needs %2, %3 are free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough space in &apos;%1&apos;: the archive holds %2 files and %3 folders, room is left for %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot extract &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot start inflating: out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is encrypted; encrypted archives are not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; uses compression method %2, which Ferrowind cannot read</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The archive lists %n entries, but none could be read</source>
        <comment>The archive lists %n entry, but none could be read</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The archive lists %n entries, but only %1 could be read</source>
        <comment>The archive lists %n entry, but only %1 could be read</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZIP reader unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a ZIP archive: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unrecognized data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>damaged entry header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the entry &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read entry %1 of the archive: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the archive: an entry has no name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the archive: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the archive: its entries do not read the same twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>damaged data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot start the threads that write the files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive is closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive has been extracted already</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>download</name>
    <message>
        <source>%1: no such repository, or it is private, or it has no branch named %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server sent part of the archive (206) without being asked for a part (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server answered 304 Not Modified to a request without a condition (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server sent the archive with a content coding (%1); Ferrowind asks for none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Content-Length header: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the answer is not a repository&apos;s record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the record names its default branch twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the record&apos;s default branch is not a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the API sent the record with a content coding (%1); Ferrowind asks for none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the repository&apos;s record is larger than %1 KiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is longer than %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is not UTF-8 text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>holds a control character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>holds a character that turns the direction of text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>holds a blank or a line separator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>breaks git&apos;s rules for branch names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the answer is not JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, where a repository&apos;s record was asked for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the repository&apos;s record names no default branch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the repository&apos;s record names the default branch &apos;%1&apos;, which %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n links were written as text files</source>
        <comment>%n link was written as a text file</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names were changed: this folder&apos;s file system does not tell them apart</source>
        <comment>%n name was changed: this folder&apos;s file system does not tell it from another</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names were changed: this folder&apos;s file system does not take them</source>
        <comment>%n name was changed: this folder&apos;s file system does not take it</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>; </source>
        <comment>between the lines</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: a link, written as a text file holding its target</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; asking GitHub&apos;s API for its default branch failed: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>net</name>
    <message>
        <source>out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a web address (it needs http:// or https://): %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a usable address (%1): %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server redirected to an address without TLS: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server redirected to an empty address (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server redirected without an address (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTP client setup failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTP client could not be started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A request header holds a line break</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s answer has a header line longer than %1 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read: out of memory, or a header line longer than %1 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2) is larger than the memory this computer has free (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 so far) is larger than the memory this computer has free (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; try again now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; try again after %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: API rate limit exceeded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>projects</name>
    <message>
        <source>The list&apos;s Link header cannot be read at character %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server sent the list with a content coding (%1); Ferrowind asks for gzip at most</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list answer is larger than 64 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list&apos;s next page has an address longer than %1 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list&apos;s next page is not on %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, though nothing was asked conditionally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list&apos;s pages lead round in a loop, back to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list goes on beyond %1 pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1 of the list is not a list of repositories but %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answer is not a list of repositories but %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry %1 of the list is not a repository but %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answer is not JSON: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list holds more than %1 repositories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answer is nested more than %1 levels deep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answer is not JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No description provided.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>null</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>binary data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a number</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
