<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Ferrowind</name>
    <message>
        <source>Ferrowind v%1</source>
        <translation>Ferrowind v%1</translation>
    </message>
    <message>
        <source>Download from GitHub</source>
        <translation>Descargar de GitHub</translation>
    </message>
    <message>
        <source>tolvarik`s Projects</source>
        <translation>Proyectos de tolvarik</translation>
    </message>
    <message>
        <source>About Ferrowind</source>
        <translation>Acerca de Ferrowind</translation>
    </message>
    <message>
        <source>Created by tolvarik</source>
        <translation>Creado por tolvarik</translation>
    </message>
    <message>
        <source>Use this tool to download GitHub projects easily.</source>
        <translation>Use esta herramienta para descargar proyectos de GitHub fácilmente.</translation>
    </message>
    <message>
        <source>You can download any repository via URL or from tolvarik`s projects list.</source>
        <translation>Puede descargar cualquier repositorio mediante su dirección o desde la lista de proyectos de tolvarik.</translation>
    </message>
    <message>
        <source>Downloading repository...</source>
        <translation>Descargando el repositorio…</translation>
    </message>
    <message>
        <source>Downloading %1...</source>
        <translation>Descargando %1…</translation>
    </message>
    <message>
        <source>Done!</source>
        <translation>¡Terminado!</translation>
    </message>
    <message>
        <source>%1 has downloaded successfully!</source>
        <translation>¡%1 se ha descargado correctamente!</translation>
    </message>
    <message>
        <source>Fetched from its default branch, %1</source>
        <translation>Obtenido de su rama predeterminada, %1</translation>
    </message>
    <message>
        <source>Its files are in the new folder %1</source>
        <translation>Sus archivos están en la carpeta nueva %1</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Descargado</translation>
    </message>
    <message>
        <source>Not enough memory to hold the download</source>
        <translation>No hay memoria suficiente para la descarga</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error al descargar</translation>
    </message>
    <message>
        <source>Failed to download project:</source>
        <translation>No se pudo descargar el proyecto:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>Descargar %1</translation>
    </message>
    <message>
        <source>tolvarik`s GitHub Projects</source>
        <translation>Proyectos de GitHub de tolvarik</translation>
    </message>
    <message>
        <source>Project list</source>
        <translation>Lista de proyectos</translation>
    </message>
    <message>
        <source>tolvarik`s repositories, each with a button to download it</source>
        <translation>Los repositorios de tolvarik, cada uno con un botón para descargarlo</translation>
    </message>
    <message>
        <source>Project list position</source>
        <translation>Posición en la lista de proyectos</translation>
    </message>
    <message>
        <source>Refresh List</source>
        <translation>Actualizar la lista</translation>
    </message>
    <message>
        <source>Load tolvarik`s list of repositories again</source>
        <translation>Volver a cargar la lista de repositorios de tolvarik</translation>
    </message>
    <message>
        <source>Loading projects...</source>
        <translation>Cargando proyectos…</translation>
    </message>
    <message>
        <source>Not enough memory for the list</source>
        <translation>No hay memoria suficiente para la lista</translation>
    </message>
    <message>
        <source>Error loading projects: %1</source>
        <translation>Error al cargar los proyectos: %1</translation>
    </message>
    <message>
        <source>Enter GitHub repository URL...</source>
        <translation>Introduzca la dirección del repositorio de GitHub…</translation>
    </message>
    <message>
        <source>GitHub repository address</source>
        <translation>Dirección del repositorio de GitHub</translation>
    </message>
    <message>
        <source>The address of the repository to download, such as https://github.com/owner/name</source>
        <translation>La dirección del repositorio que descargar, por ejemplo https://github.com/propietario/nombre</translation>
    </message>
    <message>
        <source>Select Download Folder</source>
        <translation>Seleccionar carpeta de descargas</translation>
    </message>
    <message>
        <source>Choose the folder that downloads are unpacked into</source>
        <translation>Elegir la carpeta en la que se extraen las descargas</translation>
    </message>
    <message>
        <source>Download folder</source>
        <translation>Carpeta de descargas</translation>
    </message>
    <message>
        <source>Download Path: %1</source>
        <translation>Ruta de descarga: %1</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Progreso de la descarga</translation>
    </message>
    <message>
        <source>Download status</source>
        <translation>Estado de la descarga</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Download the repository at the address above and unpack it into the download folder</source>
        <translation>Descargar el repositorio de la dirección indicada arriba y extraerlo en la carpeta de descargas</translation>
    </message>
    <message>
        <source>Install Path: %1</source>
        <translation>Ruta de instalación: %1</translation>
    </message>
    <message>
        <source>Missing URL</source>
        <translation>Falta la dirección</translation>
    </message>
    <message>
        <source>Please enter a valid GitHub repository URL.</source>
        <translation>Introduzca una dirección válida de un repositorio de GitHub.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Abrir la carpeta</translation>
    </message>
    <message>
        <source>No file manager could be started to show the folder %1</source>
        <translation>No se pudo iniciar ningún gestor de archivos para mostrar la carpeta %1</translation>
    </message>
    <message>
        <source>Fetched from its branch %1</source>
        <translation>Obtenido de su rama %1</translation>
    </message>
    <message>
        <source>Fetched from its tag %1</source>
        <translation>Obtenido de su etiqueta %1</translation>
    </message>
    <message>
        <source>Fetched from commit %1</source>
        <translation>Obtenido del commit %1</translation>
    </message>
    <message>
        <source>Its files are from commit %1</source>
        <translation>Sus archivos proceden del commit %1</translation>
    </message>
</context>
<context>
    <name>archive</name>
    <message>
        <source> for &apos;%1&apos;</source>
        <translation> para «%1»</translation>
    </message>
    <message>
        <source>Refusing to write through the symbolic link %1%2</source>
        <translation>No se escribirá a través del enlace simbólico %1%2</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: a file of that name exists</source>
        <translation>No se puede crear la carpeta %1%2: existe un archivo con ese nombre</translation>
    </message>
    <message>
        <source>Cannot open folder %1%2: %3</source>
        <translation>No se puede abrir la carpeta %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: %2</source>
        <translation>No se puede escribir «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;: &apos;%2&apos; is a symbolic link to &apos;%3&apos;, which does not exist</source>
        <translation>No se puede crear la carpeta «%1»: «%2» es un enlace simbólico a «%3», que no existe</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;: %2</source>
        <translation>No se puede crear la carpeta «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot open folder &apos;%1&apos;: %2</source>
        <translation>No se puede abrir la carpeta «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: %3</source>
        <translation>No se puede crear la carpeta %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot create the link %1%2: %3</source>
        <translation>No se puede crear el enlace %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot create %1%2: %3</source>
        <translation>No se puede crear %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot replace %1%2: %3</source>
        <translation>No se puede reemplazar %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: a symbolic link of that name exists</source>
        <translation>No se puede crear la carpeta %1%2: existe un enlace simbólico con ese nombre</translation>
    </message>
    <message>
        <source>Cannot replace the folder %1 with a link</source>
        <translation>No se puede reemplazar la carpeta %1 por un enlace</translation>
    </message>
    <message>
        <source>Cannot replace the folder %1 with a file</source>
        <translation>No se puede reemplazar la carpeta %1 por un archivo</translation>
    </message>
    <message>
        <source>Cannot set the time of %1%2: %3</source>
        <translation>No se puede establecer la fecha de modificación de %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot set the permissions of %1%2: %3</source>
        <translation>No se pueden establecer los permisos de %1%2: %3</translation>
    </message>
    <message>
        <source>Cannot set the time of &apos;%1&apos;: %2</source>
        <translation>No se puede establecer la fecha de modificación de «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot create a folder for the archive: &apos;%1&apos; and its numbered names are all taken</source>
        <translation>No se puede crear una carpeta para el archivo comprimido: «%1» y todos sus nombres numerados están ocupados</translation>
    </message>
    <message>
        <source>A name or link target is too long to hold</source>
        <translation>Un nombre o destino de enlace es demasiado largo</translation>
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
        <translation>«%1» contiene más de lo que declara su entrada en el archivo comprimido (%2)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds only %2 of the %3 its archive entry declares</source>
        <translation>«%1» solo contiene %2, pero su entrada en el archivo comprimido declara %3</translation>
    </message>
    <message>
        <source>Link target too long: %1 points at %2 bytes, more than %3</source>
        <translation>Destino de enlace demasiado largo: %1 apunta a un destino de %2 bytes, más de %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 is %2 bytes long, more than %3</source>
        <translation>Nombre de entrada demasiado largo: %1 ocupa %2 bytes, más de %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 has a part of %2 bytes, more than %3</source>
        <translation>Nombre de entrada demasiado largo: %1 tiene una parte de %2 bytes, más de %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 lies %2 folders deep, more than %3</source>
        <translation>Nombre de entrada demasiado largo: %1 está a %2 niveles de carpetas de profundidad, más de %3</translation>
    </message>
    <message>
        <source>Not enough space in &apos;%1&apos;: the archive needs %2, %3 are free</source>
        <translation>No hay espacio suficiente en «%1»: el archivo comprimido necesita %2 y hay %3 libres</translation>
    </message>
    <message>
        <source>Not enough space in &apos;%1&apos;: the archive holds %2 files and %3 folders, room is left for %4</source>
        <translation>No hay espacio suficiente en «%1»: el archivo comprimido contiene %2 archivos y %3 carpetas, y queda sitio para %4</translation>
    </message>
    <message>
        <source>Cannot extract &apos;%1&apos;: %2</source>
        <translation>No se puede extraer «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot start inflating: out of memory</source>
        <translation>No se puede iniciar la descompresión: memoria insuficiente</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is encrypted; encrypted archives are not supported</source>
        <translation>«%1» está cifrado; no se admiten archivos comprimidos cifrados</translation>
    </message>
    <message>
        <source>&apos;%1&apos; uses compression method %2, which Ferrowind cannot read</source>
        <translation>«%1» usa el método de compresión %2, que Ferrowind no puede leer</translation>
    </message>
    <message numerus="yes">
        <source>The archive lists %n entries, but none could be read</source>
        <comment>The archive lists %n entry, but none could be read</comment>
        <translation>
            <numerusform>El archivo comprimido enumera %n entrada, pero no se pudo leer ninguna</numerusform>
            <numerusform>El archivo comprimido enumera %n entradas, pero no se pudo leer ninguna</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The archive lists %n entries, but only %1 could be read</source>
        <comment>The archive lists %n entry, but only %1 could be read</comment>
        <translation>
            <numerusform>El archivo comprimido enumera %n entrada, pero solo se pudieron leer %1</numerusform>
            <numerusform>El archivo comprimido enumera %n entradas, pero solo se pudieron leer %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Memoria insuficiente</translation>
    </message>
    <message>
        <source>ZIP reader unavailable</source>
        <translation>Lector de ZIP no disponible</translation>
    </message>
    <message>
        <source>Not a ZIP archive: %1</source>
        <translation>No es un archivo ZIP: %1</translation>
    </message>
    <message>
        <source>unrecognized data</source>
        <translation>datos no reconocidos</translation>
    </message>
    <message>
        <source>damaged entry header</source>
        <translation>cabecera de entrada dañada</translation>
    </message>
    <message>
        <source>Cannot read the entry &apos;%1&apos;: %2</source>
        <translation>No se puede leer la entrada «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot read entry %1 of the archive: %2</source>
        <translation>No se puede leer la entrada %1 del archivo comprimido: %2</translation>
    </message>
    <message>
        <source>Cannot read the archive: an entry has no name</source>
        <translation>No se puede leer el archivo comprimido: una entrada no tiene nombre</translation>
    </message>
    <message>
        <source>Cannot read the archive: %1</source>
        <translation>No se puede leer el archivo comprimido: %1</translation>
    </message>
    <message>
        <source>Cannot read the archive: its entries do not read the same twice</source>
        <translation>No se puede leer el archivo comprimido: sus entradas no se leen igual dos veces</translation>
    </message>
    <message>
        <source>damaged data</source>
        <translation>datos dañados</translation>
    </message>
    <message>
        <source>Cannot start the threads that write the files</source>
        <translation>No se pueden iniciar los hilos que escriben los archivos</translation>
    </message>
    <message>
        <source>The archive is closed</source>
        <translation>El archivo comprimido está cerrado</translation>
    </message>
    <message>
        <source>The archive has been extracted already</source>
        <translation>El archivo comprimido ya se ha extraído</translation>
    </message>
</context>
<context>
    <name>download</name>
    <message>
        <source>The server sent part of the archive (206) without being asked for a part (%1)</source>
        <translation>El servidor envió una parte del archivo comprimido (206) sin que se le pidiera una parte (%1)</translation>
    </message>
    <message>
        <source>The server answered 304 Not Modified to a request without a condition (%1)</source>
        <translation>El servidor respondió 304 Not Modified a una petición sin condición (%1)</translation>
    </message>
    <message>
        <source>The server sent the archive with a content coding (%1); Ferrowind asks for none</source>
        <translation>El servidor envió el archivo comprimido con una codificación de contenido (%1); Ferrowind no pide ninguna</translation>
    </message>
    <message>
        <source>The archive</source>
        <translation>El archivo comprimido</translation>
    </message>
    <message>
        <source>Invalid Content-Length header: %1</source>
        <translation>Cabecera Content-Length no válida: %1</translation>
    </message>
    <message>
        <source>the answer is not a repository&apos;s record</source>
        <translation>la respuesta no es el registro de un repositorio</translation>
    </message>
    <message>
        <source>the record names its default branch twice</source>
        <translation>el registro indica dos veces su rama predeterminada</translation>
    </message>
    <message>
        <source>the record&apos;s default branch is not a text</source>
        <translation>la rama predeterminada del registro no es un texto</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>está vacía</translation>
    </message>
    <message>
        <source>is longer than %1 bytes</source>
        <translation>tiene más de %1 bytes</translation>
    </message>
    <message>
        <source>is not UTF-8 text</source>
        <translation>no es texto UTF-8</translation>
    </message>
    <message>
        <source>holds a control character</source>
        <translation>contiene un carácter de control</translation>
    </message>
    <message>
        <source>holds a character that turns the direction of text</source>
        <translation>contiene un carácter que cambia la dirección del texto</translation>
    </message>
    <message>
        <source>holds a blank or a line separator</source>
        <translation>contiene un espacio en blanco o un separador de línea</translation>
    </message>
    <message>
        <source>breaks git&apos;s rules for branch names</source>
        <translation>incumple las reglas de git para los nombres de rama</translation>
    </message>
    <message>
        <source>the answer is not JSON</source>
        <translation>la respuesta no es JSON</translation>
    </message>
    <message>
        <source>%1, where a repository&apos;s record was asked for</source>
        <translation>%1, cuando se pidió el registro de un repositorio</translation>
    </message>
    <message>
        <source>the repository&apos;s record names no default branch</source>
        <translation>el registro del repositorio no indica ninguna rama predeterminada</translation>
    </message>
    <message>
        <source>the repository&apos;s record names the default branch &apos;%1&apos;, which %2</source>
        <translation>el registro del repositorio indica la rama predeterminada «%1», que %2</translation>
    </message>
    <message numerus="yes">
        <source>%n links were written as text files</source>
        <comment>%n link was written as a text file</comment>
        <translation>
            <numerusform>%n enlace se escribió como archivo de texto</numerusform>
            <numerusform>%n enlaces se escribieron como archivos de texto</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names were changed: this folder&apos;s file system does not tell them apart</source>
        <comment>%n name was changed: this folder&apos;s file system does not tell it from another</comment>
        <translation>
            <numerusform>Se cambió %n nombre: el sistema de archivos de esta carpeta no lo distingue de otro</numerusform>
            <numerusform>Se cambiaron %n nombres: el sistema de archivos de esta carpeta no los distingue</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names were changed: this folder&apos;s file system does not take them</source>
        <comment>%n name was changed: this folder&apos;s file system does not take it</comment>
        <translation>
            <numerusform>Se cambió %n nombre: el sistema de archivos de esta carpeta no lo admite</numerusform>
            <numerusform>Se cambiaron %n nombres: el sistema de archivos de esta carpeta no los admite</numerusform>
        </translation>
    </message>
    <message>
        <source>; </source>
        <comment>between the lines</comment>
        <translation>; </translation>
    </message>
    <message>
        <source>: a link, written as a text file holding its target</source>
        <translation>: un enlace, escrito como archivo de texto que contiene su destino</translation>
    </message>
    <message>
        <source>%1; asking GitHub&apos;s API for its default branch failed: %2</source>
        <translation>%1; falló la consulta de su rama predeterminada a la API de GitHub: %2</translation>
    </message>
    <message>
        <source>%1: no such repository, or it is private, or %2</source>
        <translation>%1: el repositorio no existe, o es privado, o %2</translation>
    </message>
    <message>
        <source>it has no branch named %1</source>
        <translation>no tiene ninguna rama llamada %1</translation>
    </message>
    <message>
        <source>the repository&apos;s record</source>
        <translation>el registro del repositorio</translation>
    </message>
    <message>
        <source>it has no tag named %1</source>
        <translation>no tiene ninguna etiqueta llamada %1</translation>
    </message>
    <message>
        <source>it has no commit %1</source>
        <translation>no tiene el commit %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name that git gives a branch or tag, nor a commit&apos;s</source>
        <translation>«%1» no es un nombre que git dé a una rama o a una etiqueta, ni el de un commit</translation>
    </message>
    <message>
        <source>it has no branch, tag or commit named %1</source>
        <translation>no tiene ninguna rama, etiqueta ni commit con el nombre %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name that git gives a tag</source>
        <translation>«%1» no es un nombre que git dé a una etiqueta</translation>
    </message>
</context>
<context>
    <name>net</name>
    <message>
        <source>out of memory</source>
        <translation>memoria insuficiente</translation>
    </message>
    <message>
        <source>Not a web address (it needs http:// or https://): %1</source>
        <translation>No es una dirección web (necesita http:// o https://): %1</translation>
    </message>
    <message>
        <source>Not a usable address (%1): %2</source>
        <translation>Dirección no utilizable (%1): %2</translation>
    </message>
    <message>
        <source>The server redirected to an address without TLS: %1</source>
        <translation>El servidor redirigió a una dirección sin TLS: %1</translation>
    </message>
    <message>
        <source>The server redirected to an empty address (%1)</source>
        <translation>El servidor redirigió a una dirección vacía (%1)</translation>
    </message>
    <message>
        <source>The server redirected without an address (%1)</source>
        <translation>El servidor redirigió sin dirección (%1)</translation>
    </message>
    <message>
        <source>HTTP client setup failed: %1</source>
        <translation>Falló la configuración del cliente HTTP: %1</translation>
    </message>
    <message>
        <source> for %1</source>
        <translation> para %1</translation>
    </message>
    <message>
        <source>HTTP client could not be started</source>
        <translation>No se pudo iniciar el cliente HTTP</translation>
    </message>
    <message>
        <source>A request header holds a line break</source>
        <translation>Una cabecera de la petición contiene un salto de línea</translation>
    </message>
    <message>
        <source>The server&apos;s answer has a header line longer than %1 KB</source>
        <translation>La respuesta del servidor tiene una línea de cabecera de más de %1 KB</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read: out of memory, or a header line longer than %1 KB</source>
        <translation>No se pudo leer la respuesta del servidor: memoria insuficiente o una línea de cabecera de más de %1 KB</translation>
    </message>
    <message>
        <source>%1 (%2) is larger than the memory this computer has free (%3)</source>
        <translation>%1 (%2) supera la memoria libre de este equipo (%3)</translation>
    </message>
    <message>
        <source>%1 (%2 so far) is larger than the memory this computer has free (%3)</source>
        <translation>%1 (%2 hasta ahora) supera la memoria libre de este equipo (%3)</translation>
    </message>
    <message>
        <source>; try again now</source>
        <translation>; vuelva a intentarlo ahora</translation>
    </message>
    <message>
        <source>; try again after %1</source>
        <translation>; vuelva a intentarlo después de las %1</translation>
    </message>
    <message>
        <source>: API rate limit exceeded</source>
        <translation>: se superó el límite de peticiones de la API</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB</source>
        <translation>%1 supera los %2 MiB</translation>
    </message>
    <message>
        <source>%1 is larger than %2 KiB</source>
        <translation>%1 supera los %2 KiB</translation>
    </message>
    <message>
        <source>The API sent %1 with a content coding (%2); Ferrowind asks for gzip at most</source>
        <translation>La API envió %1 con una codificación de contenido (%2); Ferrowind pide como máximo gzip</translation>
    </message>
    <message>
        <source>the API sent %1 with a content coding (%2); Ferrowind asks for gzip at most</source>
        <translation>la API envió %1 con una codificación de contenido (%2); Ferrowind pide como máximo gzip</translation>
    </message>
    <message>
        <source>The API sent %1 with a content coding (%2); Ferrowind asks for none</source>
        <translation>La API envió %1 con una codificación de contenido (%2); Ferrowind no pide ninguna</translation>
    </message>
    <message>
        <source>the API sent %1 with a content coding (%2); Ferrowind asks for none</source>
        <translation>la API envió %1 con una codificación de contenido (%2); Ferrowind no pide ninguna</translation>
    </message>
</context>
<context>
    <name>projects</name>
    <message>
        <source>The list&apos;s Link header cannot be read at character %1</source>
        <translation>No se puede leer la cabecera Link de la lista en el carácter %1</translation>
    </message>
    <message>
        <source>The list answer</source>
        <translation>La respuesta con la lista</translation>
    </message>
    <message>
        <source>The list&apos;s next page has an address longer than %1 characters</source>
        <translation>La página siguiente de la lista tiene una dirección de más de %1 caracteres</translation>
    </message>
    <message>
        <source>The list&apos;s next page is not on %1: %2</source>
        <translation>La página siguiente de la lista no está en %1: %2</translation>
    </message>
    <message>
        <source>%1, though nothing was asked conditionally</source>
        <translation>%1, aunque no se pidió nada con condiciones</translation>
    </message>
    <message>
        <source>The list&apos;s pages lead round in a loop, back to %1</source>
        <translation>Las páginas de la lista forman un bucle que vuelve a %1</translation>
    </message>
    <message>
        <source>The list goes on beyond %1 pages</source>
        <translation>La lista tiene más de %1 páginas</translation>
    </message>
    <message>
        <source>Page %1 of the list is not a list of repositories but %2</source>
        <translation>La página %1 de la lista no es una lista de repositorios, sino %2</translation>
    </message>
    <message>
        <source>The answer is not a list of repositories but %1</source>
        <translation>La respuesta no es una lista de repositorios, sino %1</translation>
    </message>
    <message>
        <source>Entry %1 of the list is not a repository but %2</source>
        <translation>La entrada %1 de la lista no es un repositorio, sino %2</translation>
    </message>
    <message>
        <source>The answer is not JSON: %1</source>
        <translation>La respuesta no es JSON: %1</translation>
    </message>
    <message>
        <source>The list holds more than %1 repositories</source>
        <translation>La lista contiene más de %1 repositorios</translation>
    </message>
    <message>
        <source>The answer is nested more than %1 levels deep</source>
        <translation>La respuesta tiene más de %1 niveles de anidamiento</translation>
    </message>
    <message>
        <source>The answer is not JSON</source>
        <translation>La respuesta no es JSON</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Sin nombre</translation>
    </message>
    <message>
        <source>No description provided.</source>
        <translation>No se ha proporcionado ninguna descripción.</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>un objeto</translation>
    </message>
    <message>
        <source>a list</source>
        <translation>una lista</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>una cadena de caracteres</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>un booleano</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>binary data</source>
        <translation>datos binarios</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>un número</translation>
    </message>
    <message>
        <source>the list answer</source>
        <translation>la respuesta con la lista</translation>
    </message>
</context>
</TS>
