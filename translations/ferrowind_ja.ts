<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Ferrowind</name>
    <message>
        <source>Ferrowind v%1</source>
        <translation>Ferrowind v%1</translation>
    </message>
    <message>
        <source>Download from GitHub</source>
        <translation>GitHub からダウンロード</translation>
    </message>
    <message>
        <source>tolvarik`s Projects</source>
        <translation>tolvarik のプロジェクト</translation>
    </message>
    <message>
        <source>About Ferrowind</source>
        <translation>Ferrowind について</translation>
    </message>
    <message>
        <source>Created by tolvarik</source>
        <translation>作成者: tolvarik</translation>
    </message>
    <message>
        <source>Use this tool to download GitHub projects easily.</source>
        <translation>このツールを使うと、GitHub のプロジェクトを簡単にダウンロードできます。</translation>
    </message>
    <message>
        <source>You can download any repository via URL or from tolvarik`s projects list.</source>
        <translation>URL を指定して任意のリポジトリをダウンロードすることも、tolvarik のプロジェクト一覧からダウンロードすることもできます。</translation>
    </message>
    <message>
        <source>Downloading repository...</source>
        <translation>リポジトリをダウンロードしています…</translation>
    </message>
    <message>
        <source>Downloading %1...</source>
        <translation>%1 をダウンロードしています…</translation>
    </message>
    <message>
        <source>Done!</source>
        <translation>完了しました</translation>
    </message>
    <message>
        <source>%1 has downloaded successfully!</source>
        <translation>%1 のダウンロードが完了しました。</translation>
    </message>
    <message>
        <source>Fetched from its default branch, %1</source>
        <translation>デフォルトブランチ %1 から取得しました</translation>
    </message>
    <message>
        <source>Its files are in the new folder %1</source>
        <translation>ファイルは新しいフォルダー %1 にあります</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>ダウンロード完了</translation>
    </message>
    <message>
        <source>Not enough memory to hold the download</source>
        <translation>ダウンロードしたデータを保持するためのメモリが足りません</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Failed to download project:</source>
        <translation>プロジェクトをダウンロードできませんでした:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>%1 をダウンロード</translation>
    </message>
    <message>
        <source>tolvarik`s GitHub Projects</source>
        <translation>tolvarik の GitHub プロジェクト</translation>
    </message>
    <message>
        <source>Project list</source>
        <translation>プロジェクト一覧</translation>
    </message>
    <message>
        <source>tolvarik`s repositories, each with a button to download it</source>
        <translation>tolvarik のリポジトリです。それぞれにダウンロード用のボタンがあります</translation>
    </message>
    <message>
        <source>Project list position</source>
        <translation>プロジェクト一覧の位置</translation>
    </message>
    <message>
        <source>Refresh List</source>
        <translation>一覧を更新</translation>
    </message>
    <message>
        <source>Load tolvarik`s list of repositories again</source>
        <translation>tolvarik のリポジトリ一覧を読み込み直します</translation>
    </message>
    <message>
        <source>Loading projects...</source>
        <translation>プロジェクトを読み込んでいます…</translation>
    </message>
    <message>
        <source>Not enough memory for the list</source>
        <translation>一覧を保持するためのメモリが足りません</translation>
    </message>
    <message>
        <source>Error loading projects: %1</source>
        <translation>プロジェクトの読み込み中にエラーが発生しました: %1</translation>
    </message>
    <message>
        <source>Enter GitHub repository URL...</source>
        <translation>GitHub リポジトリの URL を入力…</translation>
    </message>
    <message>
        <source>GitHub repository address</source>
        <translation>GitHub リポジトリのアドレス</translation>
    </message>
    <message>
        <source>The address of the repository to download, such as https://github.com/owner/name</source>
        <translation>ダウンロードするリポジトリのアドレスです (例: https://github.com/owner/name)</translation>
    </message>
    <message>
        <source>Select Download Folder</source>
        <translation>ダウンロードフォルダーを選択</translation>
    </message>
    <message>
        <source>Choose the folder that downloads are unpacked into</source>
        <translation>ダウンロードしたものを展開するフォルダーを選択します</translation>
    </message>
    <message>
        <source>Download folder</source>
        <translation>ダウンロードフォルダー</translation>
    </message>
    <message>
        <source>Download Path: %1</source>
        <translation>ダウンロード先: %1</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>ダウンロードの進行状況</translation>
    </message>
    <message>
        <source>Download status</source>
        <translation>ダウンロードの状態</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Download the repository at the address above and unpack it into the download folder</source>
        <translation>上のアドレスにあるリポジトリをダウンロードし、ダウンロードフォルダーに展開します</translation>
    </message>
    <message>
        <source>Install Path: %1</source>
        <translation>インストール先: %1</translation>
    </message>
    <message>
        <source>Missing URL</source>
        <translation>URL がありません</translation>
    </message>
    <message>
        <source>Please enter a valid GitHub repository URL.</source>
        <translation>有効な GitHub リポジトリの URL を入力してください。</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <source>No file manager could be started to show the folder %1</source>
        <translation>フォルダー %1 を表示するためのファイルマネージャーを起動できませんでした</translation>
    </message>
    <message>
        <source>Fetched from its branch %1</source>
        <translation>ブランチ %1 から取得しました</translation>
    </message>
    <message>
        <source>Fetched from its tag %1</source>
        <translation>タグ %1 から取得しました</translation>
    </message>
    <message>
        <source>Fetched from commit %1</source>
        <translation>コミット %1 から取得しました</translation>
    </message>
    <message>
        <source>Its files are from commit %1</source>
        <translation>ファイルはコミット %1 のものです</translation>
    </message>
</context>
<context>
    <name>archive</name>
    <message>
        <source> for &apos;%1&apos;</source>
        <translation> (エントリ「%1」)</translation>
    </message>
    <message>
        <source>Refusing to write through the symbolic link %1%2</source>
        <translation>シンボリックリンク %1%2 を経由する書き込みは行いません</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: a file of that name exists</source>
        <translation>フォルダー %1%2 を作成できません: 同じ名前のファイルが存在します</translation>
    </message>
    <message>
        <source>Cannot open folder %1%2: %3</source>
        <translation>フォルダー %1%2 を開けません: %3</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: %2</source>
        <translation>「%1」に書き込めません: %2</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;: &apos;%2&apos; is a symbolic link to &apos;%3&apos;, which does not exist</source>
        <translation>フォルダー「%1」を作成できません: 「%2」は存在しない「%3」へのシンボリックリンクです</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;: %2</source>
        <translation>フォルダー「%1」を作成できません: %2</translation>
    </message>
    <message>
        <source>Cannot open folder &apos;%1&apos;: %2</source>
        <translation>フォルダー「%1」を開けません: %2</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: %3</source>
        <translation>フォルダー %1%2 を作成できません: %3</translation>
    </message>
    <message>
        <source>Cannot create the link %1%2: %3</source>
        <translation>リンク %1%2 を作成できません: %3</translation>
    </message>
    <message>
        <source>Cannot create %1%2: %3</source>
        <translation>%1%2 を作成できません: %3</translation>
    </message>
    <message>
        <source>Cannot replace %1%2: %3</source>
        <translation>%1%2 を置き換えられません: %3</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: a symbolic link of that name exists</source>
        <translation>フォルダー %1%2 を作成できません: 同じ名前のシンボリックリンクが存在します</translation>
    </message>
    <message>
        <source>Cannot replace the folder %1 with a link</source>
        <translation>フォルダー %1 をリンクで置き換えることはできません</translation>
    </message>
    <message>
        <source>Cannot replace the folder %1 with a file</source>
        <translation>フォルダー %1 をファイルで置き換えることはできません</translation>
    </message>
    <message>
        <source>Cannot set the time of %1%2: %3</source>
        <translation>%1%2 の時刻を設定できません: %3</translation>
    </message>
    <message>
        <source>Cannot set the permissions of %1%2: %3</source>
        <translation>%1%2 のアクセス権を設定できません: %3</translation>
    </message>
    <message>
        <source>Cannot set the time of &apos;%1&apos;: %2</source>
        <translation>「%1」の時刻を設定できません: %2</translation>
    </message>
    <message>
        <source>Cannot create a folder for the archive: &apos;%1&apos; and its numbered names are all taken</source>
        <translation>アーカイブ用のフォルダーを作成できません: 「%1」とその番号付きの名前はすべて使用されています</translation>
    </message>
    <message>
        <source>A name or link target is too long to hold</source>
        <translation>名前またはリンク先が長すぎて保持できません</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <comment>%n byte</comment>
        <translation>
            <numerusform>%n バイト</numerusform>
        </translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds more than the %2 its archive entry declares</source>
        <translation>「%1」の内容が、アーカイブのエントリで宣言された %2 を超えています</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds only %2 of the %3 its archive entry declares</source>
        <translation>「%1」には、アーカイブのエントリで宣言された %3 のうち %2 しかありません</translation>
    </message>
    <message>
        <source>Link target too long: %1 points at %2 bytes, more than %3</source>
        <translation>リンク先が長すぎます: %1 のリンク先は %2 バイトで、%3 を超えています</translation>
    </message>
    <message>
        <source>Entry name too long: %1 is %2 bytes long, more than %3</source>
        <translation>エントリ名が長すぎます: %1 は %2 バイトで、%3 を超えています</translation>
    </message>
    <message>
        <source>Entry name too long: %1 has a part of %2 bytes, more than %3</source>
        <translation>エントリ名が長すぎます: %1 には %2 バイトの部分があり、%3 を超えています</translation>
    </message>
    <message>
        <source>Entry name too long: %1 lies %2 folders deep, more than %3</source>
        <translation>エントリ名が長すぎます: %1 はフォルダー %2 階層の深さにあり、%3 を超えています</translation>
    </message>
    <message>
        <source>Not enough space in &apos;%1&apos;: the archive needs %2, %3 are free</source>
        <translation>「%1」の空き領域が足りません: アーカイブには %2 が必要ですが、空きは %3 です</translation>
    </message>
    <message>
        <source>Not enough space in &apos;%1&apos;: the archive holds %2 files and %3 folders, room is left for %4</source>
        <translation>「%1」の空き領域が足りません: アーカイブには %2 個のファイルと %3 個のフォルダーがありますが、残りは %4 個分です</translation>
    </message>
    <message>
        <source>Cannot extract &apos;%1&apos;: %2</source>
        <translation>「%1」を展開できません: %2</translation>
    </message>
    <message>
        <source>Cannot start inflating: out of memory</source>
        <translation>展開を開始できません: メモリが足りません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is encrypted; encrypted archives are not supported</source>
        <translation>「%1」は暗号化されています。暗号化されたアーカイブには対応していません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; uses compression method %2, which Ferrowind cannot read</source>
        <translation>「%1」は、Ferrowind が読み取れない圧縮方式 %2 を使用しています</translation>
    </message>
    <message numerus="yes">
        <source>The archive lists %n entries, but none could be read</source>
        <comment>The archive lists %n entry, but none could be read</comment>
        <translation>
            <numerusform>アーカイブには %n 個のエントリがありますが、どれも読み取れませんでした</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The archive lists %n entries, but only %1 could be read</source>
        <comment>The archive lists %n entry, but only %1 could be read</comment>
        <translation>
            <numerusform>アーカイブには %n 個のエントリがありますが、読み取れたのは %1 個だけです</numerusform>
        </translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>メモリが足りません</translation>
    </message>
    <message>
        <source>ZIP reader unavailable</source>
        <translation>ZIP リーダーを使用できません</translation>
    </message>
    <message>
        <source>Not a ZIP archive: %1</source>
        <translation>ZIP アーカイブではありません: %1</translation>
    </message>
    <message>
        <source>unrecognized data</source>
        <translation>認識できないデータ</translation>
    </message>
    <message>
        <source>damaged entry header</source>
        <translation>壊れたエントリヘッダー</translation>
    </message>
    <message>
        <source>Cannot read the entry &apos;%1&apos;: %2</source>
        <translation>エントリ「%1」を読み取れません: %2</translation>
    </message>
    <message>
        <source>Cannot read entry %1 of the archive: %2</source>
        <translation>アーカイブの %1 番目のエントリを読み取れません: %2</translation>
    </message>
    <message>
        <source>Cannot read the archive: an entry has no name</source>
        <translation>アーカイブを読み取れません: 名前のないエントリがあります</translation>
    </message>
    <message>
        <source>Cannot read the archive: %1</source>
        <translation>アーカイブを読み取れません: %1</translation>
    </message>
    <message>
        <source>Cannot read the archive: its entries do not read the same twice</source>
        <translation>アーカイブを読み取れません: エントリを 2 回読み取った結果が一致しません</translation>
    </message>
    <message>
        <source>damaged data</source>
        <translation>壊れたデータ</translation>
    </message>
    <message>
        <source>Cannot start the threads that write the files</source>
        <translation>ファイルを書き込むスレッドを開始できません</translation>
    </message>
    <message>
        <source>The archive is closed</source>
        <translation>アーカイブは閉じられています</translation>
    </message>
    <message>
        <source>The archive has been extracted already</source>
        <translation>アーカイブは既に展開されています</translation>
    </message>
</context>
<context>
    <name>download</name>
    <message>
        <source>The server sent part of the archive (206) without being asked for a part (%1)</source>
        <translation>一部分を要求していないのに、サーバーがアーカイブの一部を送信しました (206) (%1)</translation>
    </message>
    <message>
        <source>The server answered 304 Not Modified to a request without a condition (%1)</source>
        <translation>条件なしの要求に対して、サーバーが 304 Not Modified で応答しました (%1)</translation>
    </message>
    <message>
        <source>The server sent the archive with a content coding (%1); Ferrowind asks for none</source>
        <translation>サーバーがコンテンツエンコーディング (%1) を付けてアーカイブを送信しました。Ferrowind はエンコーディングを要求していません</translation>
    </message>
    <message>
        <source>The archive</source>
        <translation>アーカイブ</translation>
    </message>
    <message>
        <source>Invalid Content-Length header: %1</source>
        <translation>無効な Content-Length ヘッダーです: %1</translation>
    </message>
    <message>
        <source>the answer is not a repository&apos;s record</source>
        <translation>応答がリポジトリの情報ではありません</translation>
    </message>
    <message>
        <source>the record names its default branch twice</source>
        <translation>情報にデフォルトブランチが 2 回記載されています</translation>
    </message>
    <message>
        <source>the record&apos;s default branch is not a text</source>
        <translation>情報のデフォルトブランチがテキストではありません</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>空です</translation>
    </message>
    <message>
        <source>is longer than %1 bytes</source>
        <translation>長さが %1 バイトを超えています</translation>
    </message>
    <message>
        <source>is not UTF-8 text</source>
        <translation>UTF-8 テキストではありません</translation>
    </message>
    <message>
        <source>holds a control character</source>
        <translation>制御文字を含んでいます</translation>
    </message>
    <message>
        <source>holds a character that turns the direction of text</source>
        <translation>文字の方向を変える文字を含んでいます</translation>
    </message>
    <message>
        <source>holds a blank or a line separator</source>
        <translation>空白または行区切り文字を含んでいます</translation>
    </message>
    <message>
        <source>breaks git&apos;s rules for branch names</source>
        <translation>git のブランチ名の規則に違反しています</translation>
    </message>
    <message>
        <source>the answer is not JSON</source>
        <translation>応答が JSON ではありません</translation>
    </message>
    <message>
        <source>%1, where a repository&apos;s record was asked for</source>
        <translation>リポジトリの情報を要求したところ、%1 が返されました</translation>
    </message>
    <message>
        <source>the repository&apos;s record names no default branch</source>
        <translation>リポジトリの情報にデフォルトブランチが記載されていません</translation>
    </message>
    <message>
        <source>the repository&apos;s record names the default branch &apos;%1&apos;, which %2</source>
        <translation>リポジトリの情報に記載されたデフォルトブランチ「%1」は%2</translation>
    </message>
    <message numerus="yes">
        <source>%n links were written as text files</source>
        <comment>%n link was written as a text file</comment>
        <translation>
            <numerusform>%n 個のリンクをテキストファイルとして書き込みました</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names were changed: this folder&apos;s file system does not tell them apart</source>
        <comment>%n name was changed: this folder&apos;s file system does not tell it from another</comment>
        <translation>
            <numerusform>%n 個の名前を変更しました: このフォルダーのファイルシステムでは区別できない名前です</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names were changed: this folder&apos;s file system does not take them</source>
        <comment>%n name was changed: this folder&apos;s file system does not take it</comment>
        <translation>
            <numerusform>%n 個の名前を変更しました: このフォルダーのファイルシステムでは使用できない名前です</numerusform>
        </translation>
    </message>
    <message>
        <source>; </source>
        <comment>between the lines</comment>
        <translation>。</translation>
    </message>
    <message>
        <source>: a link, written as a text file holding its target</source>
        <translation>: リンクです。リンク先を記したテキストファイルとして書き込みました</translation>
    </message>
    <message>
        <source>%1; asking GitHub&apos;s API for its default branch failed: %2</source>
        <translation>%1。GitHub の API へのデフォルトブランチの問い合わせに失敗しました: %2</translation>
    </message>
    <message>
        <source>%1: no such repository, or it is private, or %2</source>
        <translation>%1: リポジトリが存在しないか、非公開であるか、%2かのいずれかです</translation>
    </message>
    <message>
        <source>it has no branch named %1</source>
        <translation>%1 という名前のブランチがない</translation>
    </message>
    <message>
        <source>the repository&apos;s record</source>
        <translation>リポジトリの情報</translation>
    </message>
    <message>
        <source>it has no tag named %1</source>
        <translation>%1 という名前のタグがない</translation>
    </message>
    <message>
        <source>it has no commit %1</source>
        <translation>コミット %1 がない</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name that git gives a branch or tag, nor a commit&apos;s</source>
        <translation>「%1」は、git でブランチやタグに使える名前ではなく、コミットの名前でもありません</translation>
    </message>
    <message>
        <source>it has no branch, tag or commit named %1</source>
        <translation>%1 という名前のブランチもタグもコミットもない</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name that git gives a tag</source>
        <translation>「%1」は、git でタグに使える名前ではありません</translation>
    </message>
</context>
<context>
    <name>net</name>
    <message>
        <source>out of memory</source>
        <translation>メモリが足りません</translation>
    </message>
    <message>
        <source>Not a web address (it needs http:// or https://): %1</source>
        <translation>Web アドレスではありません (http:// または https:// が必要です): %1</translation>
    </message>
    <message>
        <source>Not a usable address (%1): %2</source>
        <translation>使用できないアドレスです (%1): %2</translation>
    </message>
    <message>
        <source>The server redirected to an address without TLS: %1</source>
        <translation>サーバーが TLS を使用しないアドレスにリダイレクトしました: %1</translation>
    </message>
    <message>
        <source>The server redirected to an empty address (%1)</source>
        <translation>サーバーが空のアドレスにリダイレクトしました (%1)</translation>
    </message>
    <message>
        <source>The server redirected without an address (%1)</source>
        <translation>サーバーがアドレスを示さずにリダイレクトしました (%1)</translation>
    </message>
    <message>
        <source>HTTP client setup failed: %1</source>
        <translation>HTTP クライアントを設定できませんでした: %1</translation>
    </message>
    <message>
        <source> for %1</source>
        <translation>、URL %1</translation>
    </message>
    <message>
        <source>HTTP client could not be started</source>
        <translation>HTTP クライアントを起動できませんでした</translation>
    </message>
    <message>
        <source>A request header holds a line break</source>
        <translation>リクエストヘッダーに改行が含まれています</translation>
    </message>
    <message>
        <source>The server&apos;s answer has a header line longer than %1 KB</source>
        <translation>サーバーの応答に %1 KB を超えるヘッダー行があります</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read: out of memory, or a header line longer than %1 KB</source>
        <translation>サーバーの応答を読み取れませんでした: メモリが足りないか、%1 KB を超えるヘッダー行があります</translation>
    </message>
    <message>
        <source>%1 (%2) is larger than the memory this computer has free (%3)</source>
        <translation>%1 (%2) がこのコンピューターの空きメモリ (%3) を超えています</translation>
    </message>
    <message>
        <source>%1 (%2 so far) is larger than the memory this computer has free (%3)</source>
        <translation>%1 (現時点で %2) がこのコンピューターの空きメモリ (%3) を超えています</translation>
    </message>
    <message>
        <source>; try again now</source>
        <translation>。今すぐもう一度お試しください</translation>
    </message>
    <message>
        <source>; try again after %1</source>
        <translation>。%1 以降にもう一度お試しください</translation>
    </message>
    <message>
        <source>: API rate limit exceeded</source>
        <translation>: API のレート制限を超えました</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB</source>
        <translation>%1が %2 MiB を超えています</translation>
    </message>
    <message>
        <source>%1 is larger than %2 KiB</source>
        <translation>%1が %2 KiB を超えています</translation>
    </message>
    <message>
        <source>The API sent %1 with a content coding (%2); Ferrowind asks for gzip at most</source>
        <translation>API がコンテンツエンコーディング (%2) を付けて%1を送信しました。Ferrowind が要求するエンコーディングは gzip までです</translation>
    </message>
    <message>
        <source>the API sent %1 with a content coding (%2); Ferrowind asks for gzip at most</source>
        <translation>API がコンテンツエンコーディング (%2) を付けて%1を送信しました。Ferrowind が要求するエンコーディングは gzip までです</translation>
    </message>
    <message>
        <source>The API sent %1 with a content coding (%2); Ferrowind asks for none</source>
        <translation>API がコンテンツエンコーディング (%2) を付けて%1を送信しました。Ferrowind はエンコーディングを要求していません</translation>
    </message>
    <message>
        <source>the API sent %1 with a content coding (%2); Ferrowind asks for none</source>
        <translation>API がコンテンツエンコーディング (%2) を付けて%1を送信しました。Ferrowind はエンコーディングを要求していません</translation>
    </message>
</context>
<context>
    <name>projects</name>
    <message>
        <source>The list&apos;s Link header cannot be read at character %1</source>
        <translation>一覧の Link ヘッダーを %1 文字目で読み取れません</translation>
    </message>
    <message>
        <source>The list answer</source>
        <translation>一覧の応答</translation>
    </message>
    <message>
        <source>The list&apos;s next page has an address longer than %1 characters</source>
        <translation>一覧の次のページのアドレスが %1 文字を超えています</translation>
    </message>
    <message>
        <source>The list&apos;s next page is not on %1: %2</source>
        <translation>一覧の次のページが %1 上にありません: %2</translation>
    </message>
    <message>
        <source>%1, though nothing was asked conditionally</source>
        <translation>%1。条件付きの要求はしていません</translation>
    </message>
    <message>
        <source>The list&apos;s pages lead round in a loop, back to %1</source>
        <translation>一覧のページがループして %1 に戻っています</translation>
    </message>
    <message>
        <source>The list goes on beyond %1 pages</source>
        <translation>一覧が %1 ページを超えています</translation>
    </message>
    <message>
        <source>Page %1 of the list is not a list of repositories but %2</source>
        <translation>一覧の %1 ページ目がリポジトリの一覧ではなく、%2です</translation>
    </message>
    <message>
        <source>The answer is not a list of repositories but %1</source>
        <translation>応答がリポジトリの一覧ではなく、%1です</translation>
    </message>
    <message>
        <source>Entry %1 of the list is not a repository but %2</source>
        <translation>一覧の %1 番目の項目がリポジトリではなく、%2です</translation>
    </message>
    <message>
        <source>The answer is not JSON: %1</source>
        <translation>応答が JSON ではありません: %1</translation>
    </message>
    <message>
        <source>The list holds more than %1 repositories</source>
        <translation>一覧のリポジトリが %1 個を超えています</translation>
    </message>
    <message>
        <source>The answer is nested more than %1 levels deep</source>
        <translation>応答の入れ子が %1 階層を超えています</translation>
    </message>
    <message>
        <source>The answer is not JSON</source>
        <translation>応答が JSON ではありません</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>名前なし</translation>
    </message>
    <message>
        <source>No description provided.</source>
        <translation>説明はありません。</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>オブジェクト</translation>
    </message>
    <message>
        <source>a list</source>
        <translation>リスト</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>文字列</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>真偽値</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>binary data</source>
        <translation>バイナリデータ</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>数値</translation>
    </message>
    <message>
        <source>the list answer</source>
        <translation>一覧の応答</translation>
    </message>
</context>
</TS>
