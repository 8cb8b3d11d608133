<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Ferrowind</name>
    <message>
        <source>Ferrowind v%1</source>
        <translation>Ferrowind v%1</translation>
    </message>
    <message>
        <source>Download from GitHub</source>
        <translation>Загрузка с GitHub</translation>
    </message>
    <message>
        <source>tolvarik`s Projects</source>
        <translation>Проекты tolvarik</translation>
    </message>
    <message>
        <source>About Ferrowind</source>
        <translation>О программе Ferrowind</translation>
    </message>
    <message>
        <source>Created by tolvarik</source>
        <translation>Автор: tolvarik</translation>
    </message>
    <message>
        <source>Use this tool to download GitHub projects easily.</source>
        <translation>С помощью этой программы можно легко загружать проекты с GitHub.</translation>
    </message>
    <message>
        <source>You can download any repository via URL or from tolvarik`s projects list.</source>
        <translation>Вы можете загрузить любой репозиторий по URL-адресу или из списка проектов tolvarik.</translation>
    </message>
    <message>
        <source>Downloading repository...</source>
        <translation>Загрузка репозитория…</translation>
    </message>
    <message>
        <source>Downloading %1...</source>
        <translation>Загрузка %1…</translation>
    </message>
    <message>
        <source>Done!</source>
        <translation>Завершено!</translation>
    </message>
    <message>
        <source>%1 has downloaded successfully!</source>
        <translation>Репозиторий %1 успешно загружен!</translation>
    </message>
    <message>
        <source>Fetched from its default branch, %1</source>
        <translation>Загружен из ветки по умолчанию: %1</translation>
    </message>
    <message>
        <source>Its files are in the new folder %1</source>
        <translation>Его файлы находятся в новой папке %1</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Загружено</translation>
    </message>
    <message>
        <source>Not enough memory to hold the download</source>
        <translation>Недостаточно памяти для загрузки</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Failed to download project:</source>
        <translation>Не удалось загрузить проект:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>Загрузить %1</translation>
    </message>
    <message>
        <source>tolvarik`s GitHub Projects</source>
        <translation>Проекты tolvarik на GitHub</translation>
    </message>
    <message>
        <source>Project list</source>
        <translation>Список проектов</translation>
    </message>
    <message>
        <source>tolvarik`s repositories, each with a button to download it</source>
        <translation>Репозитории tolvarik, у каждого есть кнопка для загрузки</translation>
    </message>
    <message>
        <source>Project list position</source>
        <translation>Положение в списке проектов</translation>
    </message>
    <message>
        <source>Refresh List</source>
        <translation>Обновить список</translation>
    </message>
    <message>
        <source>Load tolvarik`s list of repositories again</source>
        <translation>Заново загрузить список репозиториев tolvarik</translation>
    </message>
    <message>
        <source>Loading projects...</source>
        <translation>Загрузка проектов…</translation>
    </message>
    <message>
        <source>Not enough memory for the list</source>
        <translation>Недостаточно памяти для списка</translation>
    </message>
    <message>
        <source>Error loading projects: %1</source>
        <translation>Ошибка загрузки проектов: %1</translation>
    </message>
    <message>
        <source>Enter GitHub repository URL...</source>
        <translation>Введите URL-адрес репозитория GitHub…</translation>
    </message>
    <message>
        <source>GitHub repository address</source>
        <translation>Адрес репозитория GitHub</translation>
    </message>
    <message>
        <source>The address of the repository to download, such as https://github.com/owner/name</source>
        <translation>Адрес загружаемого репозитория, например https://github.com/владелец/имя</translation>
    </message>
    <message>
        <source>Select Download Folder</source>
        <translation>Выберите папку загрузки</translation>
    </message>
    <message>
        <source>Choose the folder that downloads are unpacked into</source>
        <translation>Выбор папки, в которую распаковываются загрузки</translation>
    </message>
    <message>
        <source>Download folder</source>
        <translation>Папка загрузки</translation>
    </message>
    <message>
        <source>Download Path: %1</source>
        <translation>Путь загрузки: %1</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Ход загрузки</translation>
    </message>
    <message>
        <source>Download status</source>
        <translation>Состояние загрузки</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Download the repository at the address above and unpack it into the download folder</source>
        <translation>Загрузить репозиторий по указанному выше адресу и распаковать его в папку загрузки</translation>
    </message>
    <message>
        <source>Install Path: %1</source>
        <translation>Путь установки: %1</translation>
    </message>
    <message>
        <source>Missing URL</source>
        <translation>Не указан URL-адрес</translation>
    </message>
    <message>
        <source>Please enter a valid GitHub repository URL.</source>
        <translation>Введите правильный URL-адрес репозитория GitHub.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Открыть папку</translation>
    </message>
    <message>
        <source>No file manager could be started to show the folder %1</source>
        <translation>Не удалось запустить файловый менеджер, чтобы показать папку %1</translation>
    </message>
    <message>
        <source>Fetched from its branch %1</source>
        <translation>Загружен из ветки %1</translation>
    </message>
    <message>
        <source>Fetched from its tag %1</source>
        <translation>Загружен из тега %1</translation>
    </message>
    <message>
        <source>Fetched from commit %1</source>
        <translation>Загружен из коммита %1</translation>
    </message>
    <message>
        <source>Its files are from commit %1</source>
        <translation>Его файлы взяты из коммита %1</translation>
    </message>
</context>
<context>
    <name>archive</name>
    <message>
        <source> for &apos;%1&apos;</source>
        <translation> для «%1»</translation>
    </message>
    <message>
        <source>Refusing to write through the symbolic link %1%2</source>
        <translation>Запись через символическую ссылку %1%2 не разрешена</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: a file of that name exists</source>
        <translation>Не удалось создать папку %1%2: существует файл с таким именем</translation>
    </message>
    <message>
        <source>Cannot open folder %1%2: %3</source>
        <translation>Не удалось открыть папку %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: %2</source>
        <translation>Не удалось записать «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;: &apos;%2&apos; is a symbolic link to &apos;%3&apos;, which does not exist</source>
        <translation>Не удалось создать папку «%1»: «%2» — символическая ссылка на несуществующий объект «%3»</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;: %2</source>
        <translation>Не удалось создать папку «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot open folder &apos;%1&apos;: %2</source>
        <translation>Не удалось открыть папку «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: %3</source>
        <translation>Не удалось создать папку %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot create the link %1%2: %3</source>
        <translation>Не удалось создать ссылку %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot create %1%2: %3</source>
        <translation>Не удалось создать %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot replace %1%2: %3</source>
        <translation>Не удалось заменить %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: a symbolic link of that name exists</source>
        <translation>Не удалось создать папку %1%2: существует символическая ссылка с таким именем</translation>
    </message>
    <message>
        <source>Cannot replace the folder %1 with a link</source>
        <translation>Не удалось заменить папку %1 ссылкой</translation>
    </message>
    <message>
        <source>Cannot replace the folder %1 with a file</source>
        <translation>Не удалось заменить папку %1 файлом</translation>
    </message>
    <message>
        <source>Cannot set the time of %1%2: %3</source>
        <translation>Не удалось установить время %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot set the permissions of %1%2: %3</source>
        <translation>Не удалось установить права доступа к %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot set the time of &apos;%1&apos;: %2</source>
        <translation>Не удалось установить время «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot create a folder for the archive: &apos;%1&apos; and its numbered names are all taken</source>
        <translation>Не удалось создать папку для архива: имя «%1» и все его варианты с номерами заняты</translation>
    </message>
    <message>
        <source>A name or link target is too long to hold</source>
        <translation>Имя или цель ссылки слишком длинные</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <comment>%n byte</comment>
        <translation>
            <numerusform>%n байт</numerusform>
            <numerusform>%n байта</numerusform>
            <numerusform>%n байт</numerusform>
        </translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds more than the %2 its archive entry declares</source>
        <translation>«%1» содержит больше, чем указано в его записи в архиве (%2)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds only %2 of the %3 its archive entry declares</source>
        <translation>«%1» содержит только %2, хотя в его записи в архиве указано %3</translation>
    </message>
    <message>
        <source>Link target too long: %1 points at %2 bytes, more than %3</source>
        <translation>Слишком длинная цель ссылки: %1 указывает на цель длиной %2 Б, больше %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 is %2 bytes long, more than %3</source>
        <translation>Слишком длинное имя записи: длина %1 — %2 Б, больше %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 has a part of %2 bytes, more than %3</source>
        <translation>Слишком длинное имя записи: в %1 есть часть длиной %2 Б, больше %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 lies %2 folders deep, more than %3</source>
        <translation>Слишком длинное имя записи: глубина вложенности папок у %1 — %2, больше %3</translation>
    </message>
    <message>
        <source>Not enough space in &apos;%1&apos;: the archive needs %2, %3 are free</source>
        <translation>Недостаточно места в «%1»: архиву требуется %2, свободно %3</translation>
    </message>
    <message>
        <source>Not enough space in &apos;%1&apos;: the archive holds %2 files and %3 folders, room is left for %4</source>
        <translation>Недостаточно места в «%1»: в архиве файлов: %2, папок: %3, а места осталось только для %4</translation>
    </message>
    <message>
        <source>Cannot extract &apos;%1&apos;: %2</source>
        <translation>Не удалось извлечь «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot start inflating: out of memory</source>
        <translation>Не удалось начать распаковку: недостаточно памяти</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is encrypted; encrypted archives are not supported</source>
        <translation>«%1» зашифрован; зашифрованные архивы не поддерживаются</translation>
    </message>
    <message>
        <source>&apos;%1&apos; uses compression method %2, which Ferrowind cannot read</source>
        <translation>«%1» использует метод сжатия %2, который Ferrowind не умеет читать</translation>
    </message>
    <message numerus="yes">
        <source>The archive lists %n entries, but none could be read</source>
        <comment>The archive lists %n entry, but none could be read</comment>
        <translation>
            <numerusform>Архив содержит %n запись, но ни одну из них не удалось прочитать</numerusform>
            <numerusform>Архив содержит %n записи, но ни одну из них не удалось прочитать</numerusform>
            <numerusform>Архив содержит %n записей, но ни одну из них не удалось прочитать</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The archive lists %n entries, but only %1 could be read</source>
        <comment>The archive lists %n entry, but only %1 could be read</comment>
        <translation>
            <numerusform>Архив содержит %n запись, но прочитать удалось только %1</numerusform>
            <numerusform>Архив содержит %n записи, но прочитать удалось только %1</numerusform>
            <numerusform>Архив содержит %n записей, но прочитать удалось только %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Недостаточно памяти</translation>
    </message>
    <message>
        <source>ZIP reader unavailable</source>
        <translation>Модуль чтения ZIP недоступен</translation>
    </message>
    <message>
        <source>Not a ZIP archive: %1</source>
        <translation>Не является архивом ZIP: %1</translation>
    </message>
    <message>
        <source>unrecognized data</source>
        <translation>нераспознанные данные</translation>
    </message>
    <message>
        <source>damaged entry header</source>
        <translation>повреждённый заголовок записи</translation>
    </message>
    <message>
        <source>Cannot read the entry &apos;%1&apos;: %2</source>
        <translation>Не удалось прочитать запись «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot read entry %1 of the archive: %2</source>
        <translation>Не удалось прочитать запись %1 архива: %2</translation>
    </message>
    <message>
        <source>Cannot read the archive: an entry has no name</source>
        <translation>Не удалось прочитать архив: у записи нет имени</translation>
    </message>
    <message>
        <source>Cannot read the archive: %1</source>
        <translation>Не удалось прочитать архив: %1</translation>
    </message>
    <message>
        <source>Cannot read the archive: its entries do not read the same twice</source>
        <translation>Не удалось прочитать архив: при повторном чтении его записи отличаются</translation>
    </message>
    <message>
        <source>damaged data</source>
        <translation>повреждённые данные</translation>
    </message>
    <message>
        <source>Cannot start the threads that write the files</source>
        <translation>Не удалось запустить потоки, записывающие файлы</translation>
    </message>
    <message>
        <source>The archive is closed</source>
        <translation>Архив закрыт</translation>
    </message>
    <message>
        <source>The archive has been extracted already</source>
        <translation>Архив уже распакован</translation>
    </message>
</context>
<context>
    <name>download</name>
    <message>
        <source>The server sent part of the archive (206) without being asked for a part (%1)</source>
        <translation>Сервер отправил часть архива (206), хотя часть не запрашивалась (%1)</translation>
    </message>
    <message>
        <source>The server answered 304 Not Modified to a request without a condition (%1)</source>
        <translation>Сервер ответил 304 Not Modified на запрос без условия (%1)</translation>
    </message>
    <message>
        <source>The server sent the archive with a content coding (%1); Ferrowind asks for none</source>
        <translation>Сервер отправил архив с кодированием содержимого (%1); Ferrowind не запрашивает никакого кодирования</translation>
    </message>
    <message>
        <source>The archive</source>
        <translation>Архив</translation>
    </message>
    <message>
        <source>Invalid Content-Length header: %1</source>
        <translation>Недопустимый заголовок Content-Length: %1</translation>
    </message>
    <message>
        <source>the answer is not a repository&apos;s record</source>
        <translation>ответ не является данными репозитория</translation>
    </message>
    <message>
        <source>the record names its default branch twice</source>
        <translation>в данных дважды указана ветка по умолчанию</translation>
    </message>
    <message>
        <source>the record&apos;s default branch is not a text</source>
        <translation>ветка по умолчанию в данных указана не текстом</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>пуста</translation>
    </message>
    <message>
        <source>is longer than %1 bytes</source>
        <translation>длиннее %1 байт</translation>
    </message>
    <message>
        <source>is not UTF-8 text</source>
        <translation>не является текстом UTF-8</translation>
    </message>
    <message>
        <source>holds a control character</source>
        <translation>содержит управляющий символ</translation>
    </message>
    <message>
        <source>holds a character that turns the direction of text</source>
        <translation>содержит символ, меняющий направление текста</translation>
    </message>
    <message>
        <source>holds a blank or a line separator</source>
        <translation>содержит пробел или разделитель строк</translation>
    </message>
    <message>
        <source>breaks git&apos;s rules for branch names</source>
        <translation>нарушает правила git для имён веток</translation>
    </message>
    <message>
        <source>the answer is not JSON</source>
        <translation>ответ не является JSON</translation>
    </message>
    <message>
        <source>%1, where a repository&apos;s record was asked for</source>
        <translation>%1 в ответ на запрос данных репозитория</translation>
    </message>
    <message>
        <source>the repository&apos;s record names no default branch</source>
        <translation>в данных репозитория не указана ветка по умолчанию</translation>
    </message>
    <message>
        <source>the repository&apos;s record names the default branch &apos;%1&apos;, which %2</source>
        <translation>в данных репозитория указана ветка по умолчанию «%1», которая %2</translation>
    </message>
    <message numerus="yes">
        <source>%n links were written as text files</source>
        <comment>%n link was written as a text file</comment>
        <translation>
            <numerusform>%n ссылка записана как текстовый файл</numerusform>
            <numerusform>%n ссылки записаны как текстовые файлы</numerusform>
            <numerusform>%n ссылок записаны как текстовые файлы</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names were changed: this folder&apos;s file system does not tell them apart</source>
        <comment>%n name was changed: this folder&apos;s file system does not tell it from another</comment>
        <translation>
            <numerusform>%n имя изменено: файловая система этой папки не отличает его от другого</numerusform>
            <numerusform>%n имени изменены: файловая система этой папки не различает их</numerusform>
            <numerusform>%n имён изменены: файловая система этой папки не различает их</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names were changed: this folder&apos;s file system does not take them</source>
        <comment>%n name was changed: this folder&apos;s file system does not take it</comment>
        <translation>
            <numerusform>%n имя изменено: файловая система этой папки его не допускает</numerusform>
            <numerusform>%n имени изменены: файловая система этой папки их не допускает</numerusform>
            <numerusform>%n имён изменены: файловая система этой папки их не допускает</numerusform>
        </translation>
    </message>
    <message>
        <source>; </source>
        <comment>between the lines</comment>
        <translation>; </translation>
    </message>
    <message>
        <source>: a link, written as a text file holding its target</source>
        <translation>: ссылка, записанная как текстовый файл с её целью</translation>
    </message>
    <message>
        <source>%1; asking GitHub&apos;s API for its default branch failed: %2</source>
        <translation>%1; не удалось запросить ветку по умолчанию у API GitHub: %2</translation>
    </message>
    <message>
        <source>%1: no such repository, or it is private, or %2</source>
        <translation>%1: такого репозитория нет, или он закрытый, или %2</translation>
    </message>
    <message>
        <source>it has no branch named %1</source>
        <translation>в нём нет ветки с именем %1</translation>
    </message>
    <message>
        <source>the repository&apos;s record</source>
        <translation>данные репозитория</translation>
    </message>
    <message>
        <source>it has no tag named %1</source>
        <translation>в нём нет тега с именем %1</translation>
    </message>
    <message>
        <source>it has no commit %1</source>
        <translation>в нём нет коммита %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name that git gives a branch or tag, nor a commit&apos;s</source>
        <translation>«%1» не может быть в git именем ветки или тега и не является именем коммита</translation>
    </message>
    <message>
        <source>it has no branch, tag or commit named %1</source>
        <translation>в нём нет ни ветки, ни тега, ни коммита с именем %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name that git gives a tag</source>
        <translation>«%1» не может быть в git именем тега</translation>
    </message>
</context>
<context>
    <name>net</name>
    <message>
        <source>out of memory</source>
        <translation>недостаточно памяти</translation>
    </message>
    <message>
        <source>Not a web address (it needs http:// or https://): %1</source>
        <translation>Не веб-адрес (требуется http:// или https://): %1</translation>
    </message>
    <message>
        <source>Not a usable address (%1): %2</source>
        <translation>Непригодный адрес (%1): %2</translation>
    </message>
    <message>
        <source>The server redirected to an address without TLS: %1</source>
        <translation>Сервер перенаправил на адрес без TLS: %1</translation>
    </message>
    <message>
        <source>The server redirected to an empty address (%1)</source>
        <translation>Сервер перенаправил на пустой адрес (%1)</translation>
    </message>
    <message>
        <source>The server redirected without an address (%1)</source>
        <translation>Сервер выполнил перенаправление без адреса (%1)</translation>
    </message>
    <message>
        <source>HTTP client setup failed: %1</source>
        <translation>Не удалось настроить клиент HTTP: %1</translation>
    </message>
    <message>
        <source> for %1</source>
        <translation> для %1</translation>
    </message>
    <message>
        <source>HTTP client could not be started</source>
        <translation>Не удалось запустить клиент HTTP</translation>
    </message>
    <message>
        <source>A request header holds a line break</source>
        <translation>Заголовок запроса содержит разрыв строки</translation>
    </message>
    <message>
        <source>The server&apos;s answer has a header line longer than %1 KB</source>
        <translation>В ответе сервера есть строка заголовка длиннее %1 KB</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read: out of memory, or a header line longer than %1 KB</source>
        <translation>Не удалось прочитать ответ сервера: недостаточно памяти или строка заголовка длиннее %1 KB</translation>
    </message>
    <message>
        <source>%1 (%2) is larger than the memory this computer has free (%3)</source>
        <translation>%1 (%2) больше свободной памяти этого компьютера (%3)</translation>
    </message>
    <message>
        <source>%1 (%2 so far) is larger than the memory this computer has free (%3)</source>
        <translation>%1 (уже %2) больше свободной памяти этого компьютера (%3)</translation>
    </message>
    <message>
        <source>; try again now</source>
        <translation>; повторите попытку сейчас</translation>
    </message>
    <message>
        <source>; try again after %1</source>
        <translation>; повторите попытку после %1</translation>
    </message>
    <message>
        <source>: API rate limit exceeded</source>
        <translation>: превышен лимит запросов к API</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB</source>
        <translation>%1 больше %2 MiB</translation>
    </message>
    <message>
        <source>%1 is larger than %2 KiB</source>
        <translation>%1 больше %2 KiB</translation>
    </message>
    <message>
        <source>The API sent %1 with a content coding (%2); Ferrowind asks for gzip at most</source>
        <translation>API отправил %1 с кодированием содержимого (%2); Ferrowind запрашивает не более чем gzip</translation>
    </message>
    <message>
        <source>the API sent %1 with a content coding (%2); Ferrowind asks for gzip at most</source>
        <translation>API отправил %1 с кодированием содержимого (%2); Ferrowind запрашивает не более чем gzip</translation>
    </message>
    <message>
        <source>The API sent %1 with a content coding (%2); Ferrowind asks for none</source>
        <translation>API отправил %1 с кодированием содержимого (%2); Ferrowind не запрашивает никакого кодирования</translation>
    </message>
    <message>
        <source>the API sent %1 with a content coding (%2); Ferrowind asks for none</source>
        <translation>API отправил %1 с кодированием содержимого (%2); Ferrowind не запрашивает никакого кодирования</translation>
    </message>
</context>
<context>
    <name>projects</name>
    <message>
        <source>The list&apos;s Link header cannot be read at character %1</source>
        <translation>Не удалось прочитать заголовок Link списка в позиции %1</translation>
    </message>
    <message>
        <source>The list answer</source>
        <translation>Ответ со списком</translation>
    </message>
    <message>
        <source>The list&apos;s next page has an address longer than %1 characters</source>
        <translation>Адрес следующей страницы списка длиннее %1 символов</translation>
    </message>
    <message>
        <source>The list&apos;s next page is not on %1: %2</source>
        <translation>Следующая страница списка находится не на %1: %2</translation>
    </message>
    <message>
        <source>%1, though nothing was asked conditionally</source>
        <translation>%1, хотя условных запросов не было</translation>
    </message>
    <message>
        <source>The list&apos;s pages lead round in a loop, back to %1</source>
        <translation>Страницы списка зациклены и ведут обратно к %1</translation>
    </message>
    <message>
        <source>The list goes on beyond %1 pages</source>
        <translation>Список занимает больше %1 страниц</translation>
    </message>
    <message>
        <source>Page %1 of the list is not a list of repositories but %2</source>
        <translation>Страница %1 списка — не список репозиториев, а %2</translation>
    </message>
    <message>
        <source>The answer is not a list of repositories but %1</source>
        <translation>Ответ — не список репозиториев, а %1</translation>
    </message>
    <message>
        <source>Entry %1 of the list is not a repository but %2</source>
        <translation>Элемент %1 списка — не репозиторий, а %2</translation>
    </message>
    <message>
        <source>The answer is not JSON: %1</source>
        <translation>Ответ не является JSON: %1</translation>
    </message>
    <message>
        <source>The list holds more than %1 repositories</source>
        <translation>Список содержит более %1 репозиториев</translation>
    </message>
    <message>
        <source>The answer is nested more than %1 levels deep</source>
        <translation>Глубина вложенности ответа больше %1</translation>
    </message>
    <message>
        <source>The answer is not JSON</source>
        <translation>Ответ не является JSON</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Без имени</translation>
    </message>
    <message>
        <source>No description provided.</source>
        <translation>Описание отсутствует.</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>объект</translation>
    </message>
    <message>
        <source>a list</source>
        <translation>список</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>строка</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>логическое значение</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>binary data</source>
        <translation>двоичные данные</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>число</translation>
    </message>
    <message>
        <source>the list answer</source>
        <translation>ответ со списком</translation>
    </message>
</context>
</TS>
