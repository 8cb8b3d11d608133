<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Ferrowind</name>
    <message>
        <source>Ferrowind v%1</source>
        <translation>Ferrowind v%1</translation>
    </message>
    <message>
        <source>Download from GitHub</source>
        <translation>Baixar do GitHub</translation>
    </message>
    <message>
        <source>tolvarik`s Projects</source>
        <translation>Projetos de tolvarik</translation>
    </message>
    <message>
        <source>About Ferrowind</source>
        <translation>Sobre o Ferrowind</translation>
    </message>
    <message>
        <source>Created by tolvarik</source>
        <translation>Criado por tolvarik</translation>
    </message>
    <message>
        <source>Use this tool to download GitHub projects easily.</source>
        <translation>Use esta ferramenta para baixar projetos do GitHub com facilidade.</translation>
    </message>
    <message>
        <source>You can download any repository via URL or from tolvarik`s projects list.</source>
        <translation>Você pode baixar qualquer repositório pela URL ou pela lista de projetos de tolvarik.</translation>
    </message>
    <message>
        <source>Downloading repository...</source>
        <translation>Baixando o repositório…</translation>
    </message>
    <message>
        <source>Downloading %1...</source>
        <translation>Baixando %1…</translation>
    </message>
    <message>
        <source>Done!</source>
        <translation>Concluído!</translation>
    </message>
    <message>
        <source>%1 has downloaded successfully!</source>
        <translation>%1 foi baixado com sucesso!</translation>
    </message>
    <message>
        <source>Fetched from its default branch, %1</source>
        <translation>Obtido do seu branch padrão, %1</translation>
    </message>
    <message>
        <source>Its files are in the new folder %1</source>
        <translation>Os arquivos estão na nova pasta %1</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Baixado</translation>
    </message>
    <message>
        <source>Not enough memory to hold the download</source>
        <translation>Memória insuficiente para o download</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Failed to download project:</source>
        <translation>Falha ao baixar o projeto:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Baixar</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>Baixar %1</translation>
    </message>
    <message>
        <source>tolvarik`s GitHub Projects</source>
        <translation>Projetos de tolvarik no GitHub</translation>
    </message>
    <message>
        <source>Project list</source>
        <translation>Lista de projetos</translation>
    </message>
    <message>
        <source>tolvarik`s repositories, each with a button to download it</source>
        <translation>Os repositórios de tolvarik, cada um com um botão para baixá-lo</translation>
    </message>
    <message>
        <source>Project list position</source>
        <translation>Posição na lista de projetos</translation>
    </message>
    <message>
        <source>Refresh List</source>
        <translation>Atualizar lista</translation>
    </message>
    <message>
        <source>Load tolvarik`s list of repositories again</source>
        <translation>Carregar novamente a lista de repositórios de tolvarik</translation>
    </message>
    <message>
        <source>Loading projects...</source>
        <translation>Carregando projetos…</translation>
    </message>
    <message>
        <source>Not enough memory for the list</source>
        <translation>Memória insuficiente para a lista</translation>
    </message>
    <message>
        <source>Error loading projects: %1</source>
        <translation>Erro ao carregar os projetos: %1</translation>
    </message>
    <message>
        <source>Enter GitHub repository URL...</source>
        <translation>Insira a URL do repositório do GitHub…</translation>
    </message>
    <message>
        <source>GitHub repository address</source>
        <translation>Endereço do repositório do GitHub</translation>
    </message>
    <message>
        <source>The address of the repository to download, such as https://github.com/owner/name</source>
        <translation>O endereço do repositório a ser baixado, como https://github.com/dono/nome</translation>
    </message>
    <message>
        <source>Select Download Folder</source>
        <translation>Selecionar pasta de download</translation>
    </message>
    <message>
        <source>Choose the folder that downloads are unpacked into</source>
        <translation>Escolher a pasta em que os downloads são descompactados</translation>
    </message>
    <message>
        <source>Download folder</source>
        <translation>Pasta de download</translation>
    </message>
    <message>
        <source>Download Path: %1</source>
        <translation>Caminho de download: %1</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Progresso do download</translation>
    </message>
    <message>
        <source>Download status</source>
        <translation>Status do download</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Download the repository at the address above and unpack it into the download folder</source>
        <translation>Baixar o repositório do endereço acima e descompactá-lo na pasta de download</translation>
    </message>
    <message>
        <source>Install Path: %1</source>
        <translation>Caminho de instalação: %1</translation>
    </message>
    <message>
        <source>Missing URL</source>
        <translation>URL ausente</translation>
    </message>
    <message>
        <source>Please enter a valid GitHub repository URL.</source>
        <translation>Insira uma URL válida de um repositório do GitHub.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Abrir pasta</translation>
    </message>
    <message>
        <source>No file manager could be started to show the folder %1</source>
        <translation>Não foi possível iniciar um gerenciador de arquivos para mostrar a pasta %1</translation>
    </message>
    <message>
        <source>Fetched from its branch %1</source>
        <translation>Obtido do seu branch %1</translation>
    </message>
    <message>
        <source>Fetched from its tag %1</source>
        <translation>Obtido da sua tag %1</translation>
    </message>
    <message>
        <source>Fetched from commit %1</source>
        <translation>Obtido do commit %1</translation>
    </message>
    <message>
        <source>Its files are from commit %1</source>
        <translation>Os arquivos são do commit %1</translation>
    </message>
</context>
<context>
    <name>archive</name>
    <message>
        <source> for &apos;%1&apos;</source>
        <translation> para “%1”</translation>
    </message>
    <message>
        <source>Refusing to write through the symbolic link %1%2</source>
        <translation>Não é permitido gravar através do link simbólico %1%2</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: a file of that name exists</source>
        <translation>Não é possível criar a pasta %1%2: já existe um arquivo com esse nome</translation>
    </message>
    <message>
        <source>Cannot open folder %1%2: %3</source>
        <translation>Não é possível abrir a pasta %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: %2</source>
        <translation>Não é possível gravar “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;: &apos;%2&apos; is a symbolic link to &apos;%3&apos;, which does not exist</source>
        <translation>Não é possível criar a pasta “%1”: “%2” é um link simbólico para “%3”, que não existe</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;: %2</source>
        <translation>Não é possível criar a pasta “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot open folder &apos;%1&apos;: %2</source>
        <translation>Não é possível abrir a pasta “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: %3</source>
        <translation>Não é possível criar a pasta %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot create the link %1%2: %3</source>
        <translation>Não é possível criar o link %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot create %1%2: %3</source>
        <translation>Não é possível criar %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot replace %1%2: %3</source>
        <translation>Não é possível substituir %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: a symbolic link of that name exists</source>
        <translation>Não é possível criar a pasta %1%2: já existe um link simbólico com esse nome</translation>
    </message>
    <message>
        <source>Cannot replace the folder %1 with a link</source>
        <translation>Não é possível substituir a pasta %1 por um link</translation>
    </message>
    <message>
        <source>Cannot replace the folder %1 with a file</source>
        <translation>Não é possível substituir a pasta %1 por um arquivo</translation>
    </message>
    <message>
        <source>Cannot set the time of %1%2: %3</source>
        <translation>Não é possível definir a hora de %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot set the permissions of %1%2: %3</source>
        <translation>Não é possível definir as permissões de %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot set the time of &apos;%1&apos;: %2</source>
        <translation>Não é possível definir a hora de “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot create a folder for the archive: &apos;%1&apos; and its numbered names are all taken</source>
        <translation>Não é possível criar uma pasta para o arquivo compactado: “%1” e todos os seus nomes numerados já estão em uso</translation>
    </message>
    <message>
        <source>A name or link target is too long to hold</source>
        <translation>Um nome ou destino de link é longo demais</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <comment>%n byte</comment>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds more than the %2 its archive entry declares</source>
        <translation>“%1” contém mais do que o declarado na sua entrada do arquivo compactado (%2)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds only %2 of the %3 its archive entry declares</source>
        <translation>“%1” contém apenas %2, mas sua entrada do arquivo compactado declara %3</translation>
    </message>
    <message>
        <source>Link target too long: %1 points at %2 bytes, more than %3</source>
        <translation>Destino de link longo demais: o destino de %1 tem %2 bytes, mais que %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 is %2 bytes long, more than %3</source>
        <translation>Nome de entrada longo demais: %1 tem %2 bytes, mais que %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 has a part of %2 bytes, more than %3</source>
        <translation>Nome de entrada longo demais: %1 tem uma parte de %2 bytes, mais que %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 lies %2 folders deep, more than %3</source>
        <translation>Nome de entrada longo demais: %1 está a %2 níveis de pasta de profundidade, mais que %3</translation>
    </message>
    <message>
        <source>Not enough space in &apos;%1&apos;: the archive needs %2, %3 are free</source>
        <translation>Espaço insuficiente em “%1”: o arquivo compactado precisa de %2 e há %3 livres</translation>
    </message>
    <message>
        <source>Not enough space in &apos;%1&apos;: the archive holds %2 files and %3 folders, room is left for %4</source>
        <translation>Espaço insuficiente em “%1”: o arquivo compactado contém %2 arquivos e %3 pastas, e só resta espaço para %4</translation>
    </message>
    <message>
        <source>Cannot extract &apos;%1&apos;: %2</source>
        <translation>Não é possível extrair “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot start inflating: out of memory</source>
        <translation>Não é possível iniciar a descompressão: memória insuficiente</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is encrypted; encrypted archives are not supported</source>
        <translation>“%1” está criptografado; arquivos compactados criptografados não são suportados</translation>
    </message>
    <message>
        <source>&apos;%1&apos; uses compression method %2, which Ferrowind cannot read</source>
        <translation>“%1” usa o método de compressão %2, que o Ferrowind não consegue ler</translation>
    </message>
    <message numerus="yes">
        <source>The archive lists %n entries, but none could be read</source>
        <comment>The archive lists %n entry, but none could be read</comment>
        <translation>
            <numerusform>O arquivo compactado lista %n entrada, mas nenhuma pôde ser lida</numerusform>
            <numerusform>O arquivo compactado lista %n entradas, mas nenhuma pôde ser lida</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The archive lists %n entries, but only %1 could be read</source>
        <comment>The archive lists %n entry, but only %1 could be read</comment>
        <translation>
            <numerusform>O arquivo compactado lista %n entrada, mas só foi possível ler %1</numerusform>
            <numerusform>O arquivo compactado lista %n entradas, mas só foi possível ler %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Memória insuficiente</translation>
    </message>
    <message>
        <source>ZIP reader unavailable</source>
        <translation>Leitor de ZIP indisponível</translation>
    </message>
    <message>
        <source>Not a ZIP archive: %1</source>
        <translation>Não é um arquivo ZIP: %1</translation>
    </message>
    <message>
        <source>unrecognized data</source>
        <translation>dados não reconhecidos</translation>
    </message>
    <message>
        <source>damaged entry header</source>
        <translation>cabeçalho de entrada danificado</translation>
    </message>
    <message>
        <source>Cannot read the entry &apos;%1&apos;: %2</source>
        <translation>Não é possível ler a entrada “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot read entry %1 of the archive: %2</source>
        <translation>Não é possível ler a entrada %1 do arquivo compactado: %2</translation>
    </message>
    <message>
        <source>Cannot read the archive: an entry has no name</source>
        <translation>Não é possível ler o arquivo compactado: uma entrada não tem nome</translation>
    </message>
    <message>
        <source>Cannot read the archive: %1</source>
        <translation>Não é possível ler o arquivo compactado: %1</translation>
    </message>
    <message>
        <source>Cannot read the archive: its entries do not read the same twice</source>
        <translation>Não é possível ler o arquivo compactado: suas entradas são lidas de forma diferente na segunda vez</translation>
    </message>
    <message>
        <source>damaged data</source>
        <translation>dados danificados</translation>
    </message>
    <message>
        <source>Cannot start the threads that write the files</source>
        <translation>Não é possível iniciar as threads que gravam os arquivos</translation>
    </message>
    <message>
        <source>The archive is closed</source>
        <translation>O arquivo compactado está fechado</translation>
    </message>
    <message>
        <source>The archive has been extracted already</source>
        <translation>O arquivo compactado já foi extraído</translation>
    </message>
</context>
<context>
    <name>download</name>
    <message>
        <source>The server sent part of the archive (206) without being asked for a part (%1)</source>
        <translation>O servidor enviou parte do arquivo compactado (206) sem que uma parte fosse solicitada (%1)</translation>
    </message>
    <message>
        <source>The server answered 304 Not Modified to a request without a condition (%1)</source>
        <translation>O servidor respondeu 304 Not Modified a uma requisição sem condição (%1)</translation>
    </message>
    <message>
        <source>The server sent the archive with a content coding (%1); Ferrowind asks for none</source>
        <translation>O servidor enviou o arquivo compactado com uma codificação de conteúdo (%1); o Ferrowind não solicita nenhuma</translation>
    </message>
    <message>
        <source>The archive</source>
        <translation>O arquivo compactado</translation>
    </message>
    <message>
        <source>Invalid Content-Length header: %1</source>
        <translation>Cabeçalho Content-Length inválido: %1</translation>
    </message>
    <message>
        <source>the answer is not a repository&apos;s record</source>
        <translation>a resposta não é o registro de um repositório</translation>
    </message>
    <message>
        <source>the record names its default branch twice</source>
        <translation>o registro indica seu branch padrão duas vezes</translation>
    </message>
    <message>
        <source>the record&apos;s default branch is not a text</source>
        <translation>o branch padrão do registro não é um texto</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>está vazio</translation>
    </message>
    <message>
        <source>is longer than %1 bytes</source>
        <translation>tem mais de %1 bytes</translation>
    </message>
    <message>
        <source>is not UTF-8 text</source>
        <translation>não é texto UTF-8</translation>
    </message>
    <message>
        <source>holds a control character</source>
        <translation>contém um caractere de controle</translation>
    </message>
    <message>
        <source>holds a character that turns the direction of text</source>
        <translation>contém um caractere que inverte a direção do texto</translation>
    </message>
    <message>
        <source>holds a blank or a line separator</source>
        <translation>contém um espaço ou um separador de linha</translation>
    </message>
    <message>
        <source>breaks git&apos;s rules for branch names</source>
        <translation>viola as regras do git para nomes de branch</translation>
    </message>
    <message>
        <source>the answer is not JSON</source>
        <translation>a resposta não é JSON</translation>
    </message>
    <message>
        <source>%1, where a repository&apos;s record was asked for</source>
        <translation>%1, quando foi solicitado o registro de um repositório</translation>
    </message>
    <message>
        <source>the repository&apos;s record names no default branch</source>
        <translation>o registro do repositório não indica nenhum branch padrão</translation>
    </message>
    <message>
        <source>the repository&apos;s record names the default branch &apos;%1&apos;, which %2</source>
        <translation>o registro do repositório indica o branch padrão “%1”, que %2</translation>
    </message>
    <message numerus="yes">
        <source>%n links were written as text files</source>
        <comment>%n link was written as a text file</comment>
        <translation>
            <numerusform>%n link foi gravado como arquivo de texto</numerusform>
            <numerusform>%n links foram gravados como arquivos de texto</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names were changed: this folder&apos;s file system does not tell them apart</source>
        <comment>%n name was changed: this folder&apos;s file system does not tell it from another</comment>
        <translation>
            <numerusform>%n nome foi alterado: o sistema de arquivos desta pasta não o distingue de outro</numerusform>
            <numerusform>%n nomes foram alterados: o sistema de arquivos desta pasta não os distingue</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names were changed: this folder&apos;s file system does not take them</source>
        <comment>%n name was changed: this folder&apos;s file system does not take it</comment>
        <translation>
            <numerusform>%n nome foi alterado: o sistema de arquivos desta pasta não o aceita</numerusform>
            <numerusform>%n nomes foram alterados: o sistema de arquivos desta pasta não os aceita</numerusform>
        </translation>
    </message>
    <message>
        <source>; </source>
        <comment>between the lines</comment>
        <translation>; </translation>
    </message>
    <message>
        <source>: a link, written as a text file holding its target</source>
        <translation>: um link, gravado como arquivo de texto contendo o seu destino</translation>
    </message>
    <message>
        <source>%1; asking GitHub&apos;s API for its default branch failed: %2</source>
        <translation>%1; falha ao consultar a API do GitHub sobre o branch padrão: %2</translation>
    </message>
    <message>
        <source>%1: no such repository, or it is private, or %2</source>
        <translation>%1: esse repositório não existe, ou é privado, ou %2</translation>
    </message>
    <message>
        <source>it has no branch named %1</source>
        <translation>não tem nenhum branch chamado %1</translation>
    </message>
    <message>
        <source>the repository&apos;s record</source>
        <translation>o registro do repositório</translation>
    </message>
    <message>
        <source>it has no tag named %1</source>
        <translation>não tem nenhuma tag chamada %1</translation>
    </message>
    <message>
        <source>it has no commit %1</source>
        <translation>não tem o commit %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name that git gives a branch or tag, nor a commit&apos;s</source>
        <translation>“%1” não é um nome que o git dê a um branch ou a uma tag, nem o de um commit</translation>
    </message>
    <message>
        <source>it has no branch, tag or commit named %1</source>
        <translation>não tem nenhum branch, tag ou commit com o nome %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name that git gives a tag</source>
        <translation>“%1” não é um nome que o git dê a uma tag</translation>
    </message>
</context>
<context>
    <name>net</name>
    <message>
        <source>out of memory</source>
        <translation>memória insuficiente</translation>
    </message>
    <message>
        <source>Not a web address (it needs http:// or https://): %1</source>
        <translation>Não é um endereço web (ele precisa de http:// ou https://): %1</translation>
    </message>
    <message>
        <source>Not a usable address (%1): %2</source>
        <translation>Não é um endereço utilizável (%1): %2</translation>
    </message>
    <message>
        <source>The server redirected to an address without TLS: %1</source>
        <translation>O servidor redirecionou para um endereço sem TLS: %1</translation>
    </message>
    <message>
        <source>The server redirected to an empty address (%1)</source>
        <translation>O servidor redirecionou para um endereço vazio (%1)</translation>
    </message>
    <message>
        <source>The server redirected without an address (%1)</source>
        <translation>O servidor redirecionou sem um endereço (%1)</translation>
    </message>
    <message>
        <source>HTTP client setup failed: %1</source>
        <translation>Falha ao configurar o cliente HTTP: %1</translation>
    </message>
    <message>
        <source> for %1</source>
        <translation> para %1</translation>
    </message>
    <message>
        <source>HTTP client could not be started</source>
        <translation>Não foi possível iniciar o cliente HTTP</translation>
    </message>
    <message>
        <source>A request header holds a line break</source>
        <translation>Um cabeçalho da requisição contém uma quebra de linha</translation>
    </message>
    <message>
        <source>The server&apos;s answer has a header line longer than %1 KB</source>
        <translation>A resposta do servidor tem uma linha de cabeçalho maior que %1 KB</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read: out of memory, or a header line longer than %1 KB</source>
        <translation>Não foi possível ler a resposta do servidor: memória insuficiente ou uma linha de cabeçalho maior que %1 KB</translation>
    </message>
    <message>
        <source>%1 (%2) is larger than the memory this computer has free (%3)</source>
        <translation>%1 (%2) é maior que a memória livre deste computador (%3)</translation>
    </message>
    <message>
        <source>%1 (%2 so far) is larger than the memory this computer has free (%3)</source>
        <translation>%1 (%2 até agora) é maior que a memória livre deste computador (%3)</translation>
    </message>
    <message>
        <source>; try again now</source>
        <translation>; tente novamente agora</translation>
    </message>
    <message>
        <source>; try again after %1</source>
        <translation>; tente novamente depois das %1</translation>
    </message>
    <message>
        <source>: API rate limit exceeded</source>
        <translation>: limite de requisições da API excedido</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB</source>
        <translation>%1 é maior que %2 MiB</translation>
    </message>
    <message>
        <source>%1 is larger than %2 KiB</source>
        <translation>%1 é maior que %2 KiB</translation>
    </message>
    <message>
        <source>The API sent %1 with a content coding (%2); Ferrowind asks for gzip at most</source>
        <translation>A API enviou %1 com uma codificação de conteúdo (%2); o Ferrowind solicita no máximo gzip</translation>
    </message>
    <message>
        <source>the API sent %1 with a content coding (%2); Ferrowind asks for gzip at most</source>
        <translation>a API enviou %1 com uma codificação de conteúdo (%2); o Ferrowind solicita no máximo gzip</translation>
    </message>
    <message>
        <source>The API sent %1 with a content coding (%2); Ferrowind asks for none</source>
        <translation>A API enviou %1 com uma codificação de conteúdo (%2); o Ferrowind não solicita nenhuma</translation>
    </message>
    <message>
        <source>the API sent %1 with a content coding (%2); Ferrowind asks for none</source>
        <translation>a API enviou %1 com uma codificação de conteúdo (%2); o Ferrowind não solicita nenhuma</translation>
    </message>
</context>
<context>
    <name>projects</name>
    <message>
        <source>The list&apos;s Link header cannot be read at character %1</source>
        <translation>Não é possível ler o cabeçalho Link da lista no caractere %1</translation>
    </message>
    <message>
        <source>The list answer</source>
        <translation>A resposta com a lista</translation>
    </message>
    <message>
        <source>The list&apos;s next page has an address longer than %1 characters</source>
        <translation>A próxima página da lista tem um endereço com mais de %1 caracteres</translation>
    </message>
    <message>
        <source>The list&apos;s next page is not on %1: %2</source>
        <translation>A próxima página da lista não está em %1: %2</translation>
    </message>
    <message>
        <source>%1, though nothing was asked conditionally</source>
        <translation>%1, embora nada tenha sido solicitado com condição</translation>
    </message>
    <message>
        <source>The list&apos;s pages lead round in a loop, back to %1</source>
        <translation>As páginas da lista formam um ciclo, de volta a %1</translation>
    </message>
    <message>
        <source>The list goes on beyond %1 pages</source>
        <translation>A lista continua além de %1 páginas</translation>
    </message>
    <message>
        <source>Page %1 of the list is not a list of repositories but %2</source>
        <translation>A página %1 da lista não é uma lista de repositórios, mas %2</translation>
    </message>
    <message>
        <source>The answer is not a list of repositories but %1</source>
        <translation>A resposta não é uma lista de repositórios, mas %1</translation>
    </message>
    <message>
        <source>Entry %1 of the list is not a repository but %2</source>
        <translation>A entrada %1 da lista não é um repositório, mas %2</translation>
    </message>
    <message>
        <source>The answer is not JSON: %1</source>
        <translation>A resposta não é JSON: %1</translation>
    </message>
    <message>
        <source>The list holds more than %1 repositories</source>
        <translation>A lista contém mais de %1 repositórios</translation>
    </message>
    <message>
        <source>The answer is nested more than %1 levels deep</source>
        <translation>A resposta tem mais de %1 níveis de aninhamento</translation>
    </message>
    <message>
        <source>The answer is not JSON</source>
        <translation>A resposta não é JSON</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Sem nome</translation>
    </message>
    <message>
        <source>No description provided.</source>
        <translation>Nenhuma descrição fornecida.</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>um objeto</translation>
    </message>
    <message>
        <source>a list</source>
        <translation>uma lista</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>uma string</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>um booleano</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>binary data</source>
        <translation>dados binários</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>um número</translation>
    </message>
    <message>
        <source>the list answer</source>
        <translation>a resposta com a lista</translation>
    </message>
</context>
</TS>
