<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Ferrowind</name>
    <message>
        <source>Ferrowind v%1</source>
        <translation>Ferrowind v%1</translation>
    </message>
    <message>
        <source>Download from GitHub</source>
        <translation>Télécharger depuis GitHub</translation>
    </message>
    <message>
        <source>tolvarik`s Projects</source>
        <translation>Projets de tolvarik</translation>
    </message>
    <message>
        <source>About Ferrowind</source>
        <translation>À propos de Ferrowind</translation>
    </message>
    <message>
        <source>Created by tolvarik</source>
        <translation>Créé par tolvarik</translation>
    </message>
    <message>
        <source>Use this tool to download GitHub projects easily.</source>
        <translation>Cet outil vous permet de télécharger facilement des projets GitHub.</translation>
    </message>
    <message>
        <source>You can download any repository via URL or from tolvarik`s projects list.</source>
        <translation>Vous pouvez télécharger n&apos;importe quel dépôt par son adresse ou depuis la liste des projets de tolvarik.</translation>
    </message>
    <message>
        <source>Downloading repository...</source>
        <translation>Téléchargement du dépôt…</translation>
    </message>
    <message>
        <source>Downloading %1...</source>
        <translation>Téléchargement de %1…</translation>
    </message>
    <message>
        <source>Done!</source>
        <translation>Terminé&#xa0;!</translation>
    </message>
    <message>
        <source>%1 has downloaded successfully!</source>
        <translation>%1 a été téléchargé avec succès&#xa0;!</translation>
    </message>
    <message>
        <source>Fetched from its default branch, %1</source>
        <translation>Récupéré depuis sa branche par défaut, %1</translation>
    </message>
    <message>
        <source>Its files are in the new folder %1</source>
        <translation>Ses fichiers se trouvent dans le nouveau dossier %1</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Téléchargé</translation>
    </message>
    <message>
        <source>Not enough memory to hold the download</source>
        <translation>Mémoire insuffisante pour contenir le téléchargement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Failed to download project:</source>
        <translation>Impossible de télécharger le projet&#xa0;:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>Télécharger %1</translation>
    </message>
    <message>
        <source>tolvarik`s GitHub Projects</source>
        <translation>Projets GitHub de tolvarik</translation>
    </message>
    <message>
        <source>Project list</source>
        <translation>Liste des projets</translation>
    </message>
    <message>
        <source>tolvarik`s repositories, each with a button to download it</source>
        <translation>Les dépôts de tolvarik, chacun avec un bouton pour le télécharger</translation>
    </message>
    <message>
        <source>Project list position</source>
        <translation>Position dans la liste des projets</translation>
    </message>
    <message>
        <source>Refresh List</source>
        <translation>Actualiser la liste</translation>
    </message>
    <message>
        <source>Load tolvarik`s list of repositories again</source>
        <translation>Recharger la liste des dépôts de tolvarik</translation>
    </message>
    <message>
        <source>Loading projects...</source>
        <translation>Chargement des projets…</translation>
    </message>
    <message>
        <source>Not enough memory for the list</source>
        <translation>Mémoire insuffisante pour la liste</translation>
    </message>
    <message>
        <source>Error loading projects: %1</source>
        <translation>Erreur lors du chargement des projets&#xa0;: %1</translation>
    </message>
    <message>
        <source>Enter GitHub repository URL...</source>
        <translation>Saisissez l&apos;adresse du dépôt GitHub…</translation>
    </message>
    <message>
        <source>GitHub repository address</source>
        <translation>Adresse du dépôt GitHub</translation>
    </message>
    <message>
        <source>The address of the repository to download, such as https://github.com/owner/name</source>
        <translation>L&apos;adresse du dépôt à télécharger, par exemple https://github.com/proprietaire/nom</translation>
    </message>
    <message>
        <source>Select Download Folder</source>
        <translation>Choisir le dossier de téléchargement</translation>
    </message>
    <message>
        <source>Choose the folder that downloads are unpacked into</source>
        <translation>Choisir le dossier dans lequel les téléchargements sont extraits</translation>
    </message>
    <message>
        <source>Download folder</source>
        <translation>Dossier de téléchargement</translation>
    </message>
    <message>
        <source>Download Path: %1</source>
        <translation>Chemin de téléchargement&#xa0;: %1</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Progression du téléchargement</translation>
    </message>
    <message>
        <source>Download status</source>
        <translation>État du téléchargement</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Download the repository at the address above and unpack it into the download folder</source>
        <translation>Télécharger le dépôt à l&apos;adresse ci-dessus et l&apos;extraire dans le dossier de téléchargement</translation>
    </message>
    <message>
        <source>Install Path: %1</source>
        <translation>Chemin d&apos;installation&#xa0;: %1</translation>
    </message>
    <message>
        <source>Missing URL</source>
        <translation>Adresse manquante</translation>
    </message>
    <message>
        <source>Please enter a valid GitHub repository URL.</source>
        <translation>Veuillez saisir une adresse de dépôt GitHub valide.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>No file manager could be started to show the folder %1</source>
        <translation>Aucun gestionnaire de fichiers n&apos;a pu être démarré pour afficher le dossier %1</translation>
    </message>
    <message>
        <source>Fetched from its branch %1</source>
        <translation>Récupéré depuis sa branche %1</translation>
    </message>
    <message>
        <source>Fetched from its tag %1</source>
        <translation>Récupéré depuis son étiquette %1</translation>
    </message>
    <message>
        <source>Fetched from commit %1</source>
        <translation>Récupéré depuis le commit %1</translation>
    </message>
    <message>
        <source>Its files are from commit %1</source>
        <translation>Ses fichiers proviennent du commit %1</translation>
    </message>
</context>
<context>
    <name>archive</name>
    <message>
        <source> for &apos;%1&apos;</source>
        <translation> pour «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Refusing to write through the symbolic link %1%2</source>
        <translation>Refus d&apos;écrire à travers le lien symbolique %1%2</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: a file of that name exists</source>
        <translation>Impossible de créer le dossier %1%2&#xa0;: un fichier de ce nom existe</translation>
    </message>
    <message>
        <source>Cannot open folder %1%2: %3</source>
        <translation>Impossible d&apos;ouvrir le dossier %1%2&#xa0;: %3</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: %2</source>
        <translation>Impossible d&apos;écrire «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;: &apos;%2&apos; is a symbolic link to &apos;%3&apos;, which does not exist</source>
        <translation>Impossible de créer le dossier «&#xa0;%1&#xa0;»&#xa0;: «&#xa0;%2&#xa0;» est un lien symbolique vers «&#xa0;%3&#xa0;», qui n&apos;existe pas</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;: %2</source>
        <translation>Impossible de créer le dossier «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot open folder &apos;%1&apos;: %2</source>
        <translation>Impossible d&apos;ouvrir le dossier «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: %3</source>
        <translation>Impossible de créer le dossier %1%2&#xa0;: %3</translation>
    </message>
    <message>
        <source>Cannot create the link %1%2: %3</source>
        <translation>Impossible de créer le lien %1%2&#xa0;: %3</translation>
    </message>
    <message>
        <source>Cannot create %1%2: %3</source>
        <translation>Impossible de créer %1%2&#xa0;: %3</translation>
    </message>
    <message>
        <source>Cannot replace %1%2: %3</source>
        <translation>Impossible de remplacer %1%2&#xa0;: %3</translation>
    </message>
    <message>
        <source>Cannot create folder %1%2: a symbolic link of that name exists</source>
        <translation>Impossible de créer le dossier %1%2&#xa0;: un lien symbolique de ce nom existe</translation>
    </message>
    <message>
        <source>Cannot replace the folder %1 with a link</source>
        <translation>Impossible de remplacer le dossier %1 par un lien</translation>
    </message>
    <message>
        <source>Cannot replace the folder %1 with a file</source>
        <translation>Impossible de remplacer le dossier %1 par un fichier</translation>
    </message>
    <message>
        <source>Cannot set the time of %1%2: %3</source>
        <translation>Impossible de définir la date de modification de %1%2&#xa0;: %3</translation>
    </message>
    <message>
        <source>Cannot set the permissions of %1%2: %3</source>
        <translation>Impossible de définir les permissions de %1%2&#xa0;: %3</translation>
    </message>
    <message>
        <source>Cannot set the time of &apos;%1&apos;: %2</source>
        <translation>Impossible de définir la date de modification de «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot create a folder for the archive: &apos;%1&apos; and its numbered names are all taken</source>
        <translation>Impossible de créer un dossier pour l&apos;archive&#xa0;: «&#xa0;%1&#xa0;» et tous ses noms numérotés sont déjà pris</translation>
    </message>
    <message>
        <source>A name or link target is too long to hold</source>
        <translation>Un nom ou une cible de lien est trop long</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <comment>%n byte</comment>
        <translation>
            <numerusform>%n octet</numerusform>
            <numerusform>%n octets</numerusform>
        </translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds more than the %2 its archive entry declares</source>
        <translation>«&#xa0;%1&#xa0;» contient plus que ce que déclare son entrée d&apos;archive (%2)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds only %2 of the %3 its archive entry declares</source>
        <translation>«&#xa0;%1&#xa0;» ne contient que %2, alors que son entrée d&apos;archive en déclare %3</translation>
    </message>
    <message>
        <source>Link target too long: %1 points at %2 bytes, more than %3</source>
        <translation>Cible de lien trop longue&#xa0;: %1 pointe vers une cible de %2 octets, plus de %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 is %2 bytes long, more than %3</source>
        <translation>Nom d&apos;entrée trop long&#xa0;: %1 fait %2 octets, plus de %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 has a part of %2 bytes, more than %3</source>
        <translation>Nom d&apos;entrée trop long&#xa0;: %1 a une partie de %2 octets, plus de %3</translation>
    </message>
    <message>
        <source>Entry name too long: %1 lies %2 folders deep, more than %3</source>
        <translation>Nom d&apos;entrée trop long&#xa0;: %1 se trouve à %2 niveaux de dossiers, plus de %3</translation>
    </message>
    <message>
        <source>Not enough space in &apos;%1&apos;: the archive needs %2, %3 are free</source>
        <translation>Espace insuffisant dans «&#xa0;%1&#xa0;»&#xa0;: l&apos;archive a besoin de %2, %3 sont libres</translation>
    </message>
    <message>
        <source>Not enough space in &apos;%1&apos;: the archive holds %2 files and %3 folders, room is left for %4</source>
        <translation>Espace insuffisant dans «&#xa0;%1&#xa0;»&#xa0;: l&apos;archive contient %2 fichiers et %3 dossiers, il reste de la place pour %4</translation>
    </message>
    <message>
        <source>Cannot extract &apos;%1&apos;: %2</source>
        <translation>Impossible d&apos;extraire «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot start inflating: out of memory</source>
        <translation>Impossible de commencer la décompression&#xa0;: mémoire insuffisante</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is encrypted; encrypted archives are not supported</source>
        <translation>«&#xa0;%1&#xa0;» est chiffré&#xa0;; les archives chiffrées ne sont pas prises en charge</translation>
    </message>
    <message>
        <source>&apos;%1&apos; uses compression method %2, which Ferrowind cannot read</source>
        <translation>«&#xa0;%1&#xa0;» utilise la méthode de compression %2, que Ferrowind ne sait pas lire</translation>
    </message>
    <message numerus="yes">
        <source>The archive lists %n entries, but none could be read</source>
        <comment>The archive lists %n entry, but none could be read</comment>
        <translation>
            <numerusform>L&apos;archive répertorie %n entrée, mais aucune n&apos;a pu être lue</numerusform>
            <numerusform>L&apos;archive répertorie %n entrées, mais aucune n&apos;a pu être lue</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The archive lists %n entries, but only %1 could be read</source>
        <comment>The archive lists %n entry, but only %1 could be read</comment>
        <translation>
            <numerusform>L&apos;archive répertorie %n entrée, mais %1 seulement ont pu être lues</numerusform>
            <numerusform>L&apos;archive répertorie %n entrées, mais %1 seulement ont pu être lues</numerusform>
        </translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>ZIP reader unavailable</source>
        <translation>Lecteur ZIP indisponible</translation>
    </message>
    <message>
        <source>Not a ZIP archive: %1</source>
        <translation>Ce n&apos;est pas une archive ZIP&#xa0;: %1</translation>
    </message>
    <message>
        <source>unrecognized data</source>
        <translation>données non reconnues</translation>
    </message>
    <message>
        <source>damaged entry header</source>
        <translation>en-tête d&apos;entrée endommagé</translation>
    </message>
    <message>
        <source>Cannot read the entry &apos;%1&apos;: %2</source>
        <translation>Impossible de lire l&apos;entrée «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot read entry %1 of the archive: %2</source>
        <translation>Impossible de lire l&apos;entrée %1 de l&apos;archive&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot read the archive: an entry has no name</source>
        <translation>Impossible de lire l&apos;archive&#xa0;: une entrée n&apos;a pas de nom</translation>
    </message>
    <message>
        <source>Cannot read the archive: %1</source>
        <translation>Impossible de lire l&apos;archive&#xa0;: %1</translation>
    </message>
    <message>
        <source>Cannot read the archive: its entries do not read the same twice</source>
        <translation>Impossible de lire l&apos;archive&#xa0;: ses entrées ne se lisent pas deux fois de la même façon</translation>
    </message>
    <message>
        <source>damaged data</source>
        <translation>données endommagées</translation>
    </message>
    <message>
        <source>Cannot start the threads that write the files</source>
        <translation>Impossible de démarrer les fils d&apos;exécution qui écrivent les fichiers</translation>
    </message>
    <message>
        <source>The archive is closed</source>
        <translation>L&apos;archive est fermée</translation>
    </message>
    <message>
        <source>The archive has been extracted already</source>
        <translation>L&apos;archive a déjà été extraite</translation>
    </message>
</context>
<context>
    <name>download</name>
    <message>
        <source>The server sent part of the archive (206) without being asked for a part (%1)</source>
        <translation>Le serveur a envoyé une partie de l&apos;archive (206) sans qu&apos;une partie lui ait été demandée (%1)</translation>
    </message>
    <message>
        <source>The server answered 304 Not Modified to a request without a condition (%1)</source>
        <translation>Le serveur a répondu 304 Not Modified à une requête sans condition (%1)</translation>
    </message>
    <message>
        <source>The server sent the archive with a content coding (%1); Ferrowind asks for none</source>
        <translation>Le serveur a envoyé l&apos;archive avec un codage de contenu (%1)&#xa0;; Ferrowind n&apos;en demande aucun</translation>
    </message>
    <message>
        <source>The archive</source>
        <translation>L&apos;archive</translation>
    </message>
    <message>
        <source>Invalid Content-Length header: %1</source>
        <translation>En-tête Content-Length non valide&#xa0;: %1</translation>
    </message>
    <message>
        <source>the answer is not a repository&apos;s record</source>
        <translation>la réponse n&apos;est pas la fiche d&apos;un dépôt</translation>
    </message>
    <message>
        <source>the record names its default branch twice</source>
        <translation>la fiche indique deux fois sa branche par défaut</translation>
    </message>
    <message>
        <source>the record&apos;s default branch is not a text</source>
        <translation>la branche par défaut de la fiche n&apos;est pas un texte</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>est vide</translation>
    </message>
    <message>
        <source>is longer than %1 bytes</source>
        <translation>dépasse %1 octets</translation>
    </message>
    <message>
        <source>is not UTF-8 text</source>
        <translation>n&apos;est pas du texte UTF-8</translation>
    </message>
    <message>
        <source>holds a control character</source>
        <translation>contient un caractère de contrôle</translation>
    </message>
    <message>
        <source>holds a character that turns the direction of text</source>
        <translation>contient un caractère qui inverse le sens du texte</translation>
    </message>
    <message>
        <source>holds a blank or a line separator</source>
        <translation>contient un espace ou un séparateur de ligne</translation>
    </message>
    <message>
        <source>breaks git&apos;s rules for branch names</source>
        <translation>enfreint les règles de git pour les noms de branche</translation>
    </message>
    <message>
        <source>the answer is not JSON</source>
        <translation>la réponse n&apos;est pas du JSON</translation>
    </message>
    <message>
        <source>%1, where a repository&apos;s record was asked for</source>
        <translation>%1, alors que la fiche d&apos;un dépôt était demandée</translation>
    </message>
    <message>
        <source>the repository&apos;s record names no default branch</source>
        <translation>la fiche du dépôt n&apos;indique aucune branche par défaut</translation>
    </message>
    <message>
        <source>the repository&apos;s record names the default branch &apos;%1&apos;, which %2</source>
        <translation>la fiche du dépôt indique la branche par défaut «&#xa0;%1&#xa0;», qui %2</translation>
    </message>
    <message numerus="yes">
        <source>%n links were written as text files</source>
        <comment>%n link was written as a text file</comment>
        <translation>
            <numerusform>%n lien a été écrit comme fichier texte</numerusform>
            <numerusform>%n liens ont été écrits comme fichiers texte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names were changed: this folder&apos;s file system does not tell them apart</source>
        <comment>%n name was changed: this folder&apos;s file system does not tell it from another</comment>
        <translation>
            <numerusform>%n nom a été modifié&#xa0;: le système de fichiers de ce dossier ne le distingue pas d&apos;un autre</numerusform>
            <numerusform>%n noms ont été modifiés&#xa0;: le système de fichiers de ce dossier ne les distingue pas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names were changed: this folder&apos;s file system does not take them</source>
        <comment>%n name was changed: this folder&apos;s file system does not take it</comment>
        <translation>
            <numerusform>%n nom a été modifié&#xa0;: le système de fichiers de ce dossier ne l&apos;accepte pas</numerusform>
            <numerusform>%n noms ont été modifiés&#xa0;: le système de fichiers de ce dossier ne les accepte pas</numerusform>
        </translation>
    </message>
    <message>
        <source>; </source>
        <comment>between the lines</comment>
        <translation>&#xa0;; </translation>
    </message>
    <message>
        <source>: a link, written as a text file holding its target</source>
        <translation>&#xa0;: un lien, écrit comme fichier texte contenant sa cible</translation>
    </message>
    <message>
        <source>%1; asking GitHub&apos;s API for its default branch failed: %2</source>
        <translation>%1&#xa0;; la demande de sa branche par défaut à l&apos;API de GitHub a échoué&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1: no such repository, or it is private, or %2</source>
        <translation>%1&#xa0;: ce dépôt n&apos;existe pas, ou il est privé, ou %2</translation>
    </message>
    <message>
        <source>it has no branch named %1</source>
        <translation>il n&apos;a pas de branche nommée %1</translation>
    </message>
    <message>
        <source>the repository&apos;s record</source>
        <translation>la fiche du dépôt</translation>
    </message>
    <message>
        <source>it has no tag named %1</source>
        <translation>il n&apos;a pas d&apos;étiquette nommée %1</translation>
    </message>
    <message>
        <source>it has no commit %1</source>
        <translation>il n&apos;a pas de commit %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name that git gives a branch or tag, nor a commit&apos;s</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un nom que git donne à une branche ou à une étiquette, ni celui d&apos;un commit</translation>
    </message>
    <message>
        <source>it has no branch, tag or commit named %1</source>
        <translation>il n&apos;a ni branche, ni étiquette, ni commit portant le nom %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name that git gives a tag</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un nom que git donne à une étiquette</translation>
    </message>
</context>
<context>
    <name>net</name>
    <message>
        <source>out of memory</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>Not a web address (it needs http:// or https://): %1</source>
        <translation>Ce n&apos;est pas une adresse web (il faut http:// ou https://)&#xa0;: %1</translation>
    </message>
    <message>
        <source>Not a usable address (%1): %2</source>
        <translation>Adresse inutilisable (%1)&#xa0;: %2</translation>
    </message>
    <message>
        <source>The server redirected to an address without TLS: %1</source>
        <translation>Le serveur a redirigé vers une adresse sans TLS&#xa0;: %1</translation>
    </message>
    <message>
        <source>The server redirected to an empty address (%1)</source>
        <translation>Le serveur a redirigé vers une adresse vide (%1)</translation>
    </message>
    <message>
        <source>The server redirected without an address (%1)</source>
        <translation>Le serveur a redirigé sans adresse (%1)</translation>
    </message>
    <message>
        <source>HTTP client setup failed: %1</source>
        <translation>Échec de la configuration du client HTTP&#xa0;: %1</translation>
    </message>
    <message>
        <source> for %1</source>
        <translation> pour %1</translation>
    </message>
    <message>
        <source>HTTP client could not be started</source>
        <translation>Le client HTTP n&apos;a pas pu être démarré</translation>
    </message>
    <message>
        <source>A request header holds a line break</source>
        <translation>Un en-tête de requête contient un saut de ligne</translation>
    </message>
    <message>
        <source>The server&apos;s answer has a header line longer than %1 KB</source>
        <translation>La réponse du serveur a une ligne d&apos;en-tête de plus de %1 Ko</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read: out of memory, or a header line longer than %1 KB</source>
        <translation>La réponse du serveur n&apos;a pas pu être lue&#xa0;: mémoire insuffisante, ou ligne d&apos;en-tête de plus de %1 Ko</translation>
    </message>
    <message>
        <source>%1 (%2) is larger than the memory this computer has free (%3)</source>
        <translation>%1 (%2) dépasse la mémoire libre de cet ordinateur (%3)</translation>
    </message>
    <message>
        <source>%1 (%2 so far) is larger than the memory this computer has free (%3)</source>
        <translation>%1 (%2 jusqu&apos;ici) dépasse la mémoire libre de cet ordinateur (%3)</translation>
    </message>
    <message>
        <source>; try again now</source>
        <translation>&#xa0;; réessayez maintenant</translation>
    </message>
    <message>
        <source>; try again after %1</source>
        <translation>&#xa0;; réessayez après %1</translation>
    </message>
    <message>
        <source>: API rate limit exceeded</source>
        <translation>&#xa0;: limite de requêtes de l&apos;API dépassée</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB</source>
        <translation>%1 dépasse %2 Mio</translation>
    </message>
    <message>
        <source>%1 is larger than %2 KiB</source>
        <translation>%1 dépasse %2 Kio</translation>
    </message>
    <message>
        <source>The API sent %1 with a content coding (%2); Ferrowind asks for gzip at most</source>
        <translation>L&apos;API a envoyé %1 avec un codage de contenu (%2)&#xa0;; Ferrowind demande tout au plus gzip</translation>
    </message>
    <message>
        <source>the API sent %1 with a content coding (%2); Ferrowind asks for gzip at most</source>
        <translation>l&apos;API a envoyé %1 avec un codage de contenu (%2)&#xa0;; Ferrowind demande tout au plus gzip</translation>
    </message>
    <message>
        <source>The API sent %1 with a content coding (%2); Ferrowind asks for none</source>
        <translation>L&apos;API a envoyé %1 avec un codage de contenu (%2)&#xa0;; Ferrowind n&apos;en demande aucun</translation>
    </message>
    <message>
        <source>the API sent %1 with a content coding (%2); Ferrowind asks for none</source>
        <translation>l&apos;API a envoyé %1 avec un codage de contenu (%2)&#xa0;; Ferrowind n&apos;en demande aucun</translation>
    </message>
</context>
<context>
    <name>projects</name>
    <message>
        <source>The list&apos;s Link header cannot be read at character %1</source>
        <translation>L&apos;en-tête Link de la liste est illisible au caractère %1</translation>
    </message>
    <message>
        <source>The list answer</source>
        <translation>La réponse contenant la liste</translation>
    </message>
    <message>
        <source>The list&apos;s next page has an address longer than %1 characters</source>
        <translation>La page suivante de la liste a une adresse de plus de %1 caractères</translation>
    </message>
    <message>
        <source>The list&apos;s next page is not on %1: %2</source>
        <translation>La page suivante de la liste n&apos;est pas sur %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1, though nothing was asked conditionally</source>
        <translation>%1, alors que rien n&apos;a été demandé sous condition</translation>
    </message>
    <message>
        <source>The list&apos;s pages lead round in a loop, back to %1</source>
        <translation>Les pages de la liste forment une boucle qui revient à %1</translation>
    </message>
    <message>
        <source>The list goes on beyond %1 pages</source>
        <translation>La liste compte plus de %1 pages</translation>
    </message>
    <message>
        <source>Page %1 of the list is not a list of repositories but %2</source>
        <translation>La page %1 de la liste n&apos;est pas une liste de dépôts mais %2</translation>
    </message>
    <message>
        <source>The answer is not a list of repositories but %1</source>
        <translation>La réponse n&apos;est pas une liste de dépôts mais %1</translation>
    </message>
    <message>
        <source>Entry %1 of the list is not a repository but %2</source>
        <translation>L&apos;entrée %1 de la liste n&apos;est pas un dépôt mais %2</translation>
    </message>
    <message>
        <source>The answer is not JSON: %1</source>
        <translation>La réponse n&apos;est pas du JSON&#xa0;: %1</translation>
    </message>
    <message>
        <source>The list holds more than %1 repositories</source>
        <translation>La liste contient plus de %1 dépôts</translation>
    </message>
    <message>
        <source>The answer is nested more than %1 levels deep</source>
        <translation>La réponse est imbriquée sur plus de %1 niveaux</translation>
    </message>
    <message>
        <source>The answer is not JSON</source>
        <translation>La réponse n&apos;est pas du JSON</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Sans nom</translation>
    </message>
    <message>
        <source>No description provided.</source>
        <translation>Aucune description fournie.</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>un objet</translation>
    </message>
    <message>
        <source>a list</source>
        <translation>une liste</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>une chaîne de caractères</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>un booléen</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>binary data</source>
        <translation>des données binaires</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>un nombre</translation>
    </message>
    <message>
        <source>the list answer</source>
        <translation>la réponse contenant la liste</translation>
    </message>
</context>
</TS>
