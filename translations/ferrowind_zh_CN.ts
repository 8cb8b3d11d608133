<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Ferrowind</name>
    <message>
        <source>Ferrowind v%1</source>
        <translation>Ferrowind v%1</translation>
    </message>
    <message>
        <source>Download from GitHub</source>
        <translation>从 GitHub 下载</translation>
    </message>
    <message>
        <source>tolvarik`s Projects</source>
        <translation>tolvarik 的项目</translation>
    </message>
    <message>
        <source>About Ferrowind</source>
        <translation>关于 Ferrowind</translation>
    </message>
    <message>
        <source>Created by tolvarik</source>
        <translation>由 tolvarik 创建</translation>
    </message>
    <message>
        <source>Use this tool to download GitHub projects easily.</source>
        <translation>使用此工具可以轻松下载 GitHub 项目。</translation>
    </message>
    <message>
        <source>You can download any repository via URL or from tolvarik`s projects list.</source>
        <translation>您可以通过网址下载任意仓库，也可以从 tolvarik 的项目列表中下载。</translation>
    </message>
    <message>
        <source>Downloading repository...</source>
        <translation>正在下载仓库……</translation>
    </message>
    <message>
        <source>Downloading %1...</source>
        <translation>正在下载 %1……</translation>
    </message>
    <message>
        <source>Done!</source>
        <translation>完成！</translation>
    </message>
    <message>
        <source>%1 has downloaded successfully!</source>
        <translation>%1 已成功下载！</translation>
    </message>
    <message>
        <source>Fetched from its default branch, %1</source>
        <translation>取自其默认分支 %1</translation>
    </message>
    <message>
        <source>Its files are in the new folder %1</source>
        <translation>其文件位于新文件夹 %1 中</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>下载完成</translation>
    </message>
    <message>
        <source>Not enough memory to hold the download</source>
        <translation>内存不足，无法容纳下载的内容</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Failed to download project:</source>
        <translation>无法下载项目：</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>下载 %1</translation>
    </message>
    <message>
        <source>tolvarik`s GitHub Projects</source>
        <translation>tolvarik 的 GitHub 项目</translation>
    </message>
    <message>
        <source>Project list</source>
        <translation>项目列表</translation>
    </message>
    <message>
        <source>tolvarik`s repositories, each with a button to download it</source>
        <translation>tolvarik 的仓库，每个仓库都带有一个下载按钮</translation>
    </message>
    <message>
        <source>Project list position</source>
        <translation>项目列表位置</translation>
    </message>
    <message>
        <source>Refresh List</source>
        <translation>刷新列表</translation>
    </message>
    <message>
        <source>Load tolvarik`s list of repositories again</source>
        <translation>重新加载 tolvarik 的仓库列表</translation>
    </message>
    <message>
        <source>Loading projects...</source>
        <translation>正在加载项目……</translation>
    </message>
    <message>
        <source>Not enough memory for the list</source>
        <translation>内存不足，无法容纳列表</translation>
    </message>
    <message>
        <source>Error loading projects: %1</source>
        <translation>加载项目时出错：%1</translation>
    </message>
    <message>
        <source>Enter GitHub repository URL...</source>
        <translation>输入 GitHub 仓库网址……</translation>
    </message>
    <message>
        <source>GitHub repository address</source>
        <translation>GitHub 仓库地址</translation>
    </message>
    <message>
        <source>The address of the repository to download, such as https://github.com/owner/name</source>
        <translation>要下载的仓库的地址，例如 https://github.com/owner/name</translation>
    </message>
    <message>
        <source>Select Download Folder</source>
        <translation>选择下载文件夹</translation>
    </message>
    <message>
        <source>Choose the folder that downloads are unpacked into</source>
        <translation>选择解压下载内容所用的文件夹</translation>
    </message>
    <message>
        <source>Download folder</source>
        <translation>下载文件夹</translation>
    </message>
    <message>
        <source>Download Path: %1</source>
        <translation>下载路径：%1</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>下载进度</translation>
    </message>
    <message>
        <source>Download status</source>
        <translation>下载状态</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Download the repository at the address above and unpack it into the download folder</source>
        <translation>下载上方地址处的仓库，并将其解压到下载文件夹中</translation>
    </message>
    <message>
        <source>Install Path: %1</source>
        <translation>安装路径：%1</translation>
    </message>
    <message>
        <source>Missing URL</source>
        <translation>缺少网址</translation>
    </message>
    <message>
        <source>Please enter a valid GitHub repository URL.</source>
        <translation>请输入有效的 GitHub 仓库网址。</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>打开文件夹</translation>
    </message>
    <message>
        <source>No file manager could be started to show the folder %1</source>
        <translation>无法启动文件管理器来显示文件夹 %1</translation>
    </message>
    <message>
        <source>Fetched from its branch %1</source>
        <translation>取自其分支 %1</translation>
    </message>
    <message>
        <source>Fetched from its tag %1</source>
        <translation>取自其标签 %1</translation>
    </message>
    <message>
        <source>Fetched from commit %1</source>
        <translation>取自提交 %1</translation>
    </message>
    <message>
        <source>Its files are from commit %1</source>
        <translation>其文件来自提交 %1</translation>
    </message>
</context>
<context>
    <name>archive</name>
    <message>
        <source> for &apos;%1&apos;</source>
        <translation>（条目“%1”）</translation>
    </message>
    <message>
        <source>Refusing to write through the symbolic link %1%2</source>
        <translation>拒绝通过符号链接 %1%2 写入</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: a file of that name exists</source>
        <translation>无法创建文件夹 %1%2：已存在同名文件</translation>
    </message>
    <message>
        <source>Cannot open folder %1%2: %3</source>
        <translation>无法打开文件夹 %1%2：%3</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: %2</source>
        <translation>无法写入“%1”：%2</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;: &apos;%2&apos; is a symbolic link to &apos;%3&apos;, which does not exist</source>
        <translation>无法创建文件夹“%1”：“%2”是指向不存在的“%3”的符号链接</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;: %2</source>
        <translation>无法创建文件夹“%1”：%2</translation>
    </message>
    <message>
        <source>Cannot open folder &apos;%1&apos;: %2</source>
        <translation>无法打开文件夹“%1”：%2</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: %3</source>
        <translation>无法创建文件夹 %1%2：%3</translation>
    </message>
    <message>
        <source>Cannot create the link %1%2: %3</source>
        <translation>无法创建链接 %1%2：%3</translation>
    </message>
    <message>
        <source>Cannot create %1%2: %3</source>
        <translation>无法创建 %1%2：%3</translation>
    </message>
    <message>
        <source>Cannot replace %1%2: %3</source>
        <translation>无法替换 %1%2：%3</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: a symbolic link of that name exists</source>
        <translation>无法创建文件夹 %1%2：已存在同名符号链接</translation>
    </message>
    <message>
        <source>Cannot replace the folder %1 with a link</source>
        <translation>无法用链接替换文件夹 %1</translation>
    </message>
    <message>
        <source>Cannot replace the folder %1 with a file</source>
        <translation>无法用文件替换文件夹 %1</translation>
    </message>
    <message>
        <source>Cannot set the time of %1%2: %3</source>
        <translation>无法设置 %1%2 的时间：%3</translation>
    </message>
    <message>
        <source>Cannot set the permissions of %1%2: %3</source>
        <translation>无法设置 %1%2 的权限：%3</translation>
    </message>
    <message>
        <source>Cannot set the time of &apos;%1&apos;: %2</source>
        <translation>无法设置“%1”的时间：%2</translation>
    </message>
    <message>
        <source>Cannot create a folder for the archive: &apos;%1&apos; and its numbered names are all taken</source>
        <translation>无法为归档文件创建文件夹：“%1”及其所有带编号的名称均已被占用</translation>
    </message>
    <message>
        <source>A name or link target is too long to hold</source>
        <translation>名称或链接目标过长，无法容纳</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <comment>%n byte</comment>
        <translation>
            <numerusform>%n 字节</numerusform>
        </translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds more than the %2 its archive entry declares</source>
        <translation>“%1”的内容超过了其归档条目声明的 %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds only %2 of the %3 its archive entry declares</source>
        <translation>“%1”只有其归档条目声明的 %3 中的 %2</translation>
    </message>
    <message>
        <source>Link target too long: %1 points at %2 bytes, more than %3</source>
        <translation>链接目标过长：%1 指向的目标长 %2 字节，超过了 %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 is %2 bytes long, more than %3</source>
        <translation>条目名称过长：%1 长 %2 字节，超过了 %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 has a part of %2 bytes, more than %3</source>
        <translation>条目名称过长：%1 中有一段长 %2 字节，超过了 %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 lies %2 folders deep, more than %3</source>
        <translation>条目名称过长：%1 位于 %2 层文件夹深处，超过了 %3</translation>
    </message>
    <message>
        <source>Not enough space in &apos;%1&apos;: the archive needs %2, %3 are free</source>
        <translation>“%1”中空间不足：归档文件需要 %2，可用空间为 %3</translation>
    </message>
    <message>
        <source>Not enough space in &apos;%1&apos;: the archive holds %2 files and %3 folders, room is left for %4</source>
        <translation>“%1”中空间不足：归档文件包含 %2 个文件和 %3 个文件夹，剩余空间只够 %4 个</translation>
    </message>
    <message>
        <source>Cannot extract &apos;%1&apos;: %2</source>
        <translation>无法解压“%1”：%2</translation>
    </message>
    <message>
        <source>Cannot start inflating: out of memory</source>
        <translation>无法开始解压：内存不足</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is encrypted; encrypted archives are not supported</source>
        <translation>“%1”已加密；不支持加密的归档文件</translation>
    </message>
    <message>
        <source>&apos;%1&apos; uses compression method %2, which Ferrowind cannot read</source>
        <translation>“%1”使用了 Ferrowind 无法读取的压缩方法 %2</translation>
    </message>
    <message numerus="yes">
        <source>The archive lists %n entries, but none could be read</source>
        <comment>The archive lists %n entry, but none could be read</comment>
        <translation>
            <numerusform>归档文件列出了 %n 个条目，但一个也无法读取</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The archive lists %n entries, but only %1 could be read</source>
        <comment>The archive lists %n entry, but only %1 could be read</comment>
        <translation>
            <numerusform>归档文件列出了 %n 个条目，但只能读取其中 %1 个</numerusform>
        </translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>ZIP reader unavailable</source>
        <translation>ZIP 读取器不可用</translation>
    </message>
    <message>
        <source>Not a ZIP archive: %1</source>
        <translation>不是 ZIP 归档文件：%1</translation>
    </message>
    <message>
        <source>unrecognized data</source>
        <translation>无法识别的数据</translation>
    </message>
    <message>
        <source>damaged entry header</source>
        <translation>条目头已损坏</translation>
    </message>
    <message>
        <source>Cannot read the entry &apos;%1&apos;: %2</source>
        <translation>无法读取条目“%1”：%2</translation>
    </message>
    <message>
        <source>Cannot read entry %1 of the archive: %2</source>
        <translation>无法读取归档文件的第 %1 个条目：%2</translation>
    </message>
    <message>
        <source>Cannot read the archive: an entry has no name</source>
        <translation>无法读取归档文件：有条目没有名称</translation>
    </message>
    <message>
        <source>Cannot read the archive: %1</source>
        <translation>无法读取归档文件：%1</translation>
    </message>
    <message>
        <source>Cannot read the archive: its entries do not read the same twice</source>
        <translation>无法读取归档文件：其条目两次读取的结果不一致</translation>
    </message>
    <message>
        <source>damaged data</source>
        <translation>数据已损坏</translation>
    </message>
    <message>
        <source>Cannot start the threads that write the files</source>
        <translation>无法启动写入文件的线程</translation>
    </message>
    <message>
        <source>The archive is closed</source>
        <translation>归档文件已关闭</translation>
    </message>
    <message>
        <source>The archive has been extracted already</source>
        <translation>归档文件已经解压过了</translation>
    </message>
</context>
<context>
    <name>download</name>
    <message>
        <source>The server sent part of the archive (206) without being asked for a part (%1)</source>
        <translation>服务器发送了归档文件的一部分（206），但并未请求部分内容（%1）</translation>
    </message>
    <message>
        <source>The server answered 304 Not Modified to a request without a condition (%1)</source>
        <translation>服务器对不带条件的请求回应了 304 Not Modified（%1）</translation>
    </message>
    <message>
        <source>The server sent the archive with a content coding (%1); Ferrowind asks for none</source>
        <translation>服务器以内容编码（%1）发送了归档文件；Ferrowind 并未请求任何内容编码</translation>
    </message>
    <message>
        <source>The archive</source>
        <translation>归档文件</translation>
    </message>
    <message>
        <source>Invalid Content-Length header: %1</source>
        <translation>无效的 Content-Length 标头：%1</translation>
    </message>
    <message>
        <source>the answer is not a repository&apos;s record</source>
        <translation>响应不是仓库信息</translation>
    </message>
    <message>
        <source>the record names its default branch twice</source>
        <translation>该信息两次给出了默认分支</translation>
    </message>
    <message>
        <source>the record&apos;s default branch is not a text</source>
        <translation>该信息中的默认分支不是文本</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>为空</translation>
    </message>
    <message>
        <source>is longer than %1 bytes</source>
        <translation>长度超过 %1 字节</translation>
    </message>
    <message>
        <source>is not UTF-8 text</source>
        <translation>不是 UTF-8 文本</translation>
    </message>
    <message>
        <source>holds a control character</source>
        <translation>包含控制字符</translation>
    </message>
    <message>
        <source>holds a character that turns the direction of text</source>
        <translation>包含会改变文字方向的字符</translation>
    </message>
    <message>
        <source>holds a blank or a line separator</source>
        <translation>包含空白或行分隔符</translation>
    </message>
    <message>
        <source>breaks git&apos;s rules for branch names</source>
        <translation>违反了 git 的分支命名规则</translation>
    </message>
    <message>
        <source>the answer is not JSON</source>
        <translation>响应不是 JSON</translation>
    </message>
    <message>
        <source>%1, where a repository&apos;s record was asked for</source>
        <translation>%1，而请求的是仓库信息</translation>
    </message>
    <message>
        <source>the repository&apos;s record names no default branch</source>
        <translation>仓库信息中没有给出默认分支</translation>
    </message>
    <message>
        <source>the repository&apos;s record names the default branch &apos;%1&apos;, which %2</source>
        <translation>仓库信息给出的默认分支“%1”%2</translation>
    </message>
    <message numerus="yes">
        <source>%n links were written as text files</source>
        <comment>%n link was written as a text file</comment>
        <translation>
            <numerusform>%n 个链接已写为文本文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names were changed: this folder&apos;s file system does not tell them apart</source>
        <comment>%n name was changed: this folder&apos;s file system does not tell it from another</comment>
        <translation>
            <numerusform>%n 个名称已更改：此文件夹所在的文件系统无法区分它们</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names were changed: this folder&apos;s file system does not take them</source>
        <comment>%n name was changed: this folder&apos;s file system does not take it</comment>
        <translation>
            <numerusform>%n 个名称已更改：此文件夹所在的文件系统不接受它们</numerusform>
        </translation>
    </message>
    <message>
        <source>; </source>
        <comment>between the lines</comment>
        <translation>；</translation>
    </message>
    <message>
        <source>: a link, written as a text file holding its target</source>
        <translation>：链接，已写为记有其目标的文本文件</translation>
    </message>
    <message>
        <source>%1; asking GitHub&apos;s API for its default branch failed: %2</source>
        <translation>%1；向 GitHub 的 API 查询其默认分支失败：%2</translation>
    </message>
    <message>
        <source>%1: no such repository, or it is private, or %2</source>
        <translation>%1：没有这个仓库，或者它是私有的，或者%2</translation>
    </message>
    <message>
        <source>it has no branch named %1</source>
        <translation>它没有名为 %1 的分支</translation>
    </message>
    <message>
        <source>the repository&apos;s record</source>
        <translation>仓库信息</translation>
    </message>
    <message>
        <source>it has no tag named %1</source>
        <translation>它没有名为 %1 的标签</translation>
    </message>
    <message>
        <source>it has no commit %1</source>
        <translation>它没有提交 %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name that git gives a branch or tag, nor a commit&apos;s</source>
        <translation>“%1”不是 git 允许的分支或标签名称，也不是提交的名称</translation>
    </message>
    <message>
        <source>it has no branch, tag or commit named %1</source>
        <translation>它没有名为 %1 的分支、标签或提交</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name that git gives a tag</source>
        <translation>“%1”不是 git 允许的标签名称</translation>
    </message>
</context>
<context>
    <name>net</name>
    <message>
        <source>out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>Not a web address (it needs http:// or https://): %1</source>
        <translation>不是网址（需要以 http:// 或 https:// 开头）：%1</translation>
    </message>
    <message>
        <source>Not a usable address (%1): %2</source>
        <translation>不是可用的地址（%1）：%2</translation>
    </message>
    <message>
        <source>The server redirected to an address without TLS: %1</source>
        <translation>服务器重定向到了不使用 TLS 的地址：%1</translation>
    </message>
    <message>
        <source>The server redirected to an empty address (%1)</source>
        <translation>服务器重定向到了空地址（%1）</translation>
    </message>
    <message>
        <source>The server redirected without an address (%1)</source>
        <translation>服务器重定向时未给出地址（%1）</translation>
    </message>
    <message>
        <source>HTTP client setup failed: %1</source>
        <translation>HTTP 客户端设置失败：%1</translation>
    </message>
    <message>
        <source> for %1</source>
        <translation>，网址 %1</translation>
    </message>
    <message>
        <source>HTTP client could not be started</source>
        <translation>无法启动 HTTP 客户端</translation>
    </message>
    <message>
        <source>A request header holds a line break</source>
        <translation>请求标头中包含换行符</translation>
    </message>
    <message>
        <source>The server&apos;s answer has a header line longer than %1 KB</source>
        <translation>服务器的响应中有一行标头超过了 %1 KB</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read: out of memory, or a header line longer than %1 KB</source>
        <translation>无法读取服务器的响应：内存不足，或有一行标头超过了 %1 KB</translation>
    </message>
    <message>
        <source>%1 (%2) is larger than the memory this computer has free (%3)</source>
        <translation>%1（%2）超过了此计算机的可用内存（%3）</translation>
    </message>
    <message>
        <source>%1 (%2 so far) is larger than the memory this computer has free (%3)</source>
        <translation>%1（目前已达 %2）超过了此计算机的可用内存（%3）</translation>
    </message>
    <message>
        <source>; try again now</source>
        <translation>；请立即重试</translation>
    </message>
    <message>
        <source>; try again after %1</source>
        <translation>；请在 %1 之后重试</translation>
    </message>
    <message>
        <source>: API rate limit exceeded</source>
        <translation>：已超出 API 速率限制</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB</source>
        <translation>%1超过了 %2 MiB</translation>
    </message>
    <message>
        <source>%1 is larger than %2 KiB</source>
        <translation>%1超过了 %2 KiB</translation>
    </message>
    <message>
        <source>The API sent %1 with a content coding (%2); Ferrowind asks for gzip at most</source>
        <translation>API 以内容编码（%2）发送了%1；Ferrowind 最多只请求 gzip</translation>
    </message>
    <message>
        <source>the API sent %1 with a content coding (%2); Ferrowind asks for gzip at most</source>
        <translation>API 以内容编码（%2）发送了%1；Ferrowind 最多只请求 gzip</translation>
    </message>
    <message>
        <source>The API sent %1 with a content coding (%2); Ferrowind asks for none</source>
        <translation>API 以内容编码（%2）发送了%1；Ferrowind 并未请求任何内容编码</translation>
    </message>
    <message>
        <source>the API sent %1 with a content coding (%2); Ferrowind asks for none</source>
        <translation>API 以内容编码（%2）发送了%1；Ferrowind 并未请求任何内容编码</translation>
    </message>
</context>
<context>
    <name>projects</name>
    <message>
        <source>The list&apos;s Link header cannot be read at character %1</source>
        <translation>无法读取列表的 Link 标头：第 %1 个字符处出错</translation>
    </message>
    <message>
        <source>The list answer</source>
        <translation>列表响应</translation>
    </message>
    <message>
        <source>The list&apos;s next page has an address longer than %1 characters</source>
        <translation>列表下一页的地址超过了 %1 个字符</translation>
    </message>
    <message>
        <source>The list&apos;s next page is not on %1: %2</source>
        <translation>列表的下一页不在 %1 上：%2</translation>
    </message>
    <message>
        <source>%1, though nothing was asked conditionally</source>
        <translation>%1，但并未发出任何条件请求</translation>
    </message>
    <message>
        <source>The list&apos;s pages lead round in a loop, back to %1</source>
        <translation>列表的页面形成了循环，又回到了 %1</translation>
    </message>
    <message>
        <source>The list goes on beyond %1 pages</source>
        <translation>列表超过了 %1 页</translation>
    </message>
    <message>
        <source>Page %1 of the list is not a list of repositories but %2</source>
        <translation>列表的第 %1 页不是仓库列表，而是%2</translation>
    </message>
    <message>
        <source>The answer is not a list of repositories but %1</source>
        <translation>响应不是仓库列表，而是%1</translation>
    </message>
    <message>
        <source>Entry %1 of the list is not a repository but %2</source>
        <translation>列表的第 %1 项不是仓库，而是%2</translation>
    </message>
    <message>
        <source>The answer is not JSON: %1</source>
        <translation>响应不是 JSON：%1</translation>
    </message>
    <message>
        <source>The list holds more than %1 repositories</source>
        <translation>列表中的仓库超过了 %1 个</translation>
    </message>
    <message>
        <source>The answer is nested more than %1 levels deep</source>
        <translation>响应的嵌套深度超过了 %1 层</translation>
    </message>
    <message>
        <source>The answer is not JSON</source>
        <translation>响应不是 JSON</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>No description provided.</source>
        <translation>未提供描述。</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>一个对象</translation>
    </message>
    <message>
        <source>a list</source>
        <translation>一个列表</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>一个字符串</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>一个布尔值</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>binary data</source>
        <translation>二进制数据</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>一个数字</translation>
    </message>
    <message>
        <source>the list answer</source>
        <translation>列表响应</translation>
    </message>
</context>
</TS>
