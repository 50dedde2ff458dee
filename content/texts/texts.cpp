// The game's texts. Columns: English, Spanish, French, German, Italian, Portuguese,
// Russian, Ukrainian, Polish, Turkish. Button captions are short: they sit on round
// thumb buttons.

#include "content/texts/texts.h"

namespace content::texts {
namespace {

// One row per text: the id, then its translations in the column order of kLanguageNames, since
// both are read with the same index. find("menu.back") stops at the ninth row, where text[0] is
// "Back" and text[3] is "Zurück". Keep ids unique, as a second row with the same id is never
// reached. Neighbouring literals join into one string, so in the long help texts only the comma
// ends a language; drop one and two languages merge while the later ones move a column left. The
// touch help quotes the button captions: changing "RENN" in hud.run means changing it in
// hud.help_touch too.
constexpr Entry kTexts[] = {
    // --- splash and main menu ------------------------------------------------------------
    {"menu.tagline",
     {"Sneak out before it finds you", "Escápate antes de que te encuentre", "Échappe-toi avant qu'il te trouve",
      "Schleich dich raus, bevor es dich findet", "Sgattaiola via prima che ti trovi", "Fuja antes que ele te encontre",
      "Выберись, пока тебя не нашли", "Вибирайся, поки тебе не знайшли", "Wymknij się, zanim cię znajdzie",
      "Seni bulmadan önce kaç"}},
    {"menu.play", {"Play", "Jugar", "Jouer", "Spielen", "Gioca", "Jogar", "Играть", "Грати", "Graj", "Oyna"}},
    {"menu.options",
     {"Options", "Opciones", "Options", "Optionen", "Opzioni", "Opções", "Настройки", "Налаштування", "Opcje", "Ayarlar"}},
    {"menu.rate",
     {"Rate", "Valorar", "Noter", "Bewerten", "Valuta", "Avaliar", "Оценить", "Оцінити", "Oceń", "Puan ver"}},
    {"menu.more_games",
     {"More games", "Más juegos", "Plus de jeux", "Mehr Spiele", "Altri giochi", "Mais jogos", "Другие игры", "Інші ігри",
      "Więcej gier", "Diğer oyunlar"}},
    {"menu.quit", {"Quit", "Salir", "Quitter", "Beenden", "Esci", "Sair", "Выход", "Вихід", "Wyjdź", "Çıkış"}},
    {"menu.choose_level",
     {"Choose a level", "Elige un nivel", "Choisis un niveau", "Wähle ein Level", "Scegli un livello", "Escolha uma fase",
      "Выбери уровень", "Обери рівень", "Wybierz poziom", "Bir bölüm seç"}},
    {"menu.locked",
     {"Locked", "Bloqueado", "Verrouillé", "Gesperrt", "Bloccato", "Bloqueado", "Закрыто", "Закрито", "Zablokowany",
      "Kilitli"}},
    {"menu.back", {"Back", "Atrás", "Retour", "Zurück", "Indietro", "Voltar", "Назад", "Назад", "Wstecz", "Geri"}},
    {"menu.close", {"Close", "Cerrar", "Fermer", "Schließen", "Chiudi", "Fechar", "Закрыть", "Закрити", "Zamknij", "Kapat"}},
    {"menu.music", {"Music", "Música", "Musique", "Musik", "Musica", "Música", "Музыка", "Музика", "Muzyka", "Müzik"}},
    {"menu.mute", {"Mute", "Silenciar", "Muet", "Stumm", "Muto", "Mudo", "Без звука", "Без звуку", "Wycisz", "Sessiz"}},
    {"menu.language", {"Language", "Idioma", "Langue", "Sprache", "Lingua", "Idioma", "Язык", "Мова", "Język", "Dil"}},
    {"menu.controls",
     {"Controls", "Controles", "Commandes", "Steuerung", "Comandi", "Controles", "Управление", "Керування", "Sterowanie",
      "Kontroller"}},
    {"menu.swipe",
     {"Swipe", "Deslizar", "Glisser", "Wischen", "Scorri", "Deslizar", "Свайп", "Свайп", "Przesuwanie", "Kaydırma"}},
    {"menu.joystick",
     {"Joystick", "Joystick", "Joystick", "Joystick", "Joystick", "Joystick", "Джойстик", "Джойстик", "Joystick",
      "Joystick"}},
    {"menu.frame_time",
     {"Show frame time", "Mostrar tiempo de fotograma", "Afficher le temps d'image", "Bildzeit anzeigen",
      "Mostra tempo di frame", "Mostrar tempo de quadro", "Показывать время кадра", "Показувати час кадру",
      "Pokaż czas klatki", "Kare süresini göster"}},
    {"menu.extras",
     {"Extras", "Extras", "Bonus", "Extras", "Extra", "Extras", "Дополнительно", "Додатково", "Dodatki", "Ekstralar"}},
    {"menu.courtyard",
     {"Courtyard", "Patio", "Cour", "Innenhof", "Cortile", "Pátio", "Двор", "Подвір'я", "Dziedziniec", "Avlu"}},
    {"showcase.courtyard_keys",
     {"Space: next walker   R: ragdoll   C: colour split   V: vintage   M: channels   Esc: back",
      "Espacio: siguiente   R: muñeco   C: canales   V: antiguo   M: par   Esc: volver",
      "Espace : suivant   R : pantin   C : canaux   V : vintage   M : paire   Échap : retour",
      "Leertaste: nächster   R: Ragdoll   C: Kanäle   V: Vintage   M: Paar   Esc: zurück",
      "Spazio: successivo   R: ragdoll   C: canali   V: vintage   M: coppia   Esc: indietro",
      "Espaço: próximo   R: boneco   C: canais   V: vintage   M: par   Esc: voltar",
      "Пробел: следующий   R: кукла   C: каналы   V: винтаж   M: пара   Esc: назад",
      "Пробіл: наступний   R: лялька   C: канали   V: вінтаж   M: пара   Esc: назад",
      "Spacja: następny   R: szmaciana lalka   C: kanały   V: retro   M: para   Esc: wstecz",
      "Boşluk: sonraki   R: bez bebek   C: kanallar   V: eski   M: çift   Esc: geri"}},
    {"menu.extras_soon",
     {"More scenes are on their way.", "Pronto habrá más escenas.", "D'autres scènes arrivent bientôt.",
      "Weitere Szenen folgen bald.", "Altre scene in arrivo.", "Mais cenas em breve.",
      "Скоро здесь появятся новые сцены.", "Незабаром тут з'являться нові сцени.", "Kolejne sceny już wkrótce.",
      "Yeni sahneler yakında geliyor."}},

    // --- loading screen ------------------------------------------------------------------
    {"loading.title",
     {"Loading…", "Cargando…", "Chargement…", "Wird geladen…", "Caricamento…", "Carregando…", "Загрузка…",
      "Завантаження…", "Wczytywanie…", "Yükleniyor…"}},
    {"loading.tip", {"Tip", "Consejo", "Astuce", "Tipp", "Suggerimento", "Dica", "Совет", "Порада", "Wskazówka", "İpucu"}},
    {"loading.hint.hide",
     {"Hide under a bed when it comes after you: it cannot catch you there.",
      "Escóndete bajo una cama cuando te persiga: ahí no puede atraparte.",
      "Cache-toi sous un lit quand il te poursuit : là, il ne peut pas t'attraper.",
      "Versteck dich unter einem Bett, wenn es dich jagt: Dort kann es dich nicht fangen.",
      "Nasconditi sotto un letto quando ti insegue: lì non può prenderti.",
      "Esconda-se debaixo de uma cama quando ele vier atrás de você: ali ele não pode te pegar.",
      "Прячься под кроватью, когда за тобой гонятся: там тебя не поймать.",
      "Ховайся під ліжком, коли за тобою женуться: там тебе не спіймати.",
      "Schowaj się pod łóżkiem, gdy cię goni: tam cię nie złapie.",
      "Peşine düştüğünde bir yatağın altına saklan: orada seni yakalayamaz."}},
    {"loading.hint.throw",
     {"Throw things at it: a good hit leaves it dizzy for a few seconds.",
      "Lánzale cosas: un buen golpe lo deja mareado unos segundos.",
      "Lance-lui des objets : un bon coup l'étourdit quelques secondes.",
      "Wirf Sachen danach: Ein guter Treffer macht es ein paar Sekunden lang benommen.",
      "Lanciagli degli oggetti: un bel colpo lo stordisce per qualche secondo.",
      "Jogue coisas nele: um bom acerto o deixa tonto por alguns segundos.",
      "Бросай в него вещи: от меткого попадания у него несколько секунд кружится голова.",
      "Кидай у нього речі: від влучного удару в нього кілька секунд паморочиться голова.",
      "Rzucaj w niego przedmiotami: celne trafienie oszołomi go na kilka sekund.",
      "Ona bir şeyler fırlat: iyi bir isabet onu birkaç saniye sersemletir."}},
    {"loading.hint.donut",
     {"Running tires you out. Eat a donut to get your stamina back.",
      "Correr te cansa. Come un dónut para recuperar energía.",
      "Courir te fatigue. Mange un donut pour retrouver ton endurance.",
      "Rennen macht müde. Iss einen Donut, um wieder Ausdauer zu bekommen.",
      "Correre ti stanca. Mangia una ciambella per recuperare resistenza.",
      "Correr cansa. Coma um donut para recuperar o fôlego.",
      "Бег отнимает силы. Съешь пончик, чтобы восстановить выносливость.",
      "Біг забирає сили. З'їж пончик, щоб відновити витривалість.",
      "Bieganie męczy. Zjedz pączka, żeby odzyskać siły.",
      "Koşmak seni yorar. Dayanıklılığını geri kazanmak için bir donut ye."}},
    {"loading.hint.doors",
     {"Some doors are locked: find the key first, then open the lock.",
      "Algunas puertas están cerradas con llave: primero busca la llave y luego abre la cerradura.",
      "Certaines portes sont verrouillées : trouve d'abord la clé, puis ouvre la serrure.",
      "Manche Türen sind abgeschlossen: Finde zuerst den Schlüssel, dann öffne das Schloss.",
      "Alcune porte sono chiuse a chiave: trova prima la chiave, poi apri la serratura.",
      "Algumas portas estão trancadas: encontre a chave primeiro e depois abra a fechadura.",
      "Некоторые двери заперты: сначала найди ключ, потом открой замок.",
      "Деякі двері замкнені: спершу знайди ключ, потім відчини замок.",
      "Niektóre drzwi są zamknięte: najpierw znajdź klucz, potem otwórz zamek.",
      "Bazı kapılar kilitli: önce anahtarı bul, sonra kilidi aç."}},

    // --- the level's HUD: thumb buttons and indicators --------------------------------------
    {"hud.hide",
     {"HIDE", "ESCONDER", "CACHER", "DUCKEN", "NASCONDI", "ESCONDER", "ПРЯЧЬСЯ", "СХОВАЙСЯ", "SCHOWAJ", "SAKLAN"}},
    {"hud.unhide", {"OUT", "SALIR", "SORTIR", "RAUS", "ESCI", "SAIR", "ВЫЙТИ", "ВИЙТИ", "WYJDŹ", "ÇIK"}},
    {"hud.jump", {"JUMP", "SALTAR", "SAUTER", "SPRING", "SALTA", "PULAR", "ПРЫЖОК", "СТРИБОК", "SKOK", "ZIPLA"}},
    {"hud.run", {"RUN", "CORRER", "COURIR", "RENN", "CORRI", "CORRER", "БЕГ", "БІГ", "BIEG", "KOŞ"}},
    {"hud.pick", {"TAKE", "TOMAR", "PRENDRE", "NEHMEN", "PRENDI", "PEGAR", "ВЗЯТЬ", "ВЗЯТИ", "WEŹ", "AL"}},
    {"hud.throw", {"THROW", "LANZAR", "LANCER", "WERFEN", "LANCIA", "JOGAR", "БРОСОК", "КИДОК", "RZUĆ", "AT"}},
    {"hud.key", {"KEY", "LLAVE", "CLÉ", "SCHLÜSSEL", "CHIAVE", "CHAVE", "КЛЮЧ", "КЛЮЧ", "KLUCZ", "ANAHTAR"}},
    {"hud.item", {"ITEM", "OBJETO", "OBJET", "SACHE", "OGGETTO", "ITEM", "ПРЕДМЕТ", "РІЧ", "RZECZ", "EŞYA"}},
    {"hud.door", {"DOOR", "PUERTA", "PORTE", "TÜR", "PORTA", "PORTA", "ДВЕРЬ", "ДВЕРІ", "DRZWI", "KAPI"}},
    {"hud.lock", {"LOCK", "CERROJO", "SERRURE", "SCHLOSS", "SBLOCCA", "TRANCA", "ЗАМОК", "ЗАМОК", "ZAMEK", "KİLİT"}},
    {"hud.eat", {"EAT", "COMER", "MANGER", "ESSEN", "MANGIA", "COMER", "СЪЕСТЬ", "З'ЇСТИ", "JEDZ", "YE"}},
    {"hud.activate", {"ON", "ENCENDER", "ALLUMER", "AN", "ACCENDI", "LIGAR", "ВКЛ", "УВІМК", "WŁĄCZ", "AÇ"}},
    {"hud.deactivate", {"OFF", "APAGAR", "ÉTEINDRE", "AUS", "SPEGNI", "DESLIGAR", "ВЫКЛ", "ВИМК", "WYŁĄCZ", "KAPAT"}},
    {"hud.start_hint",
     {"Tap ! for your task and ? for the controls", "Toca ! para ver tu tarea y ? para ver los controles",
      "Touche ! pour ta mission et ? pour les commandes", "Tippe auf ! für deine Aufgabe und auf ? für die Steuerung",
      "Tocca ! per il tuo compito e ? per i comandi", "Toque em ! para ver sua tarefa e em ? para ver os controles",
      "Нажми !, чтобы увидеть задание, и ?, чтобы узнать управление",
      "Натисни !, щоб побачити завдання, і ?, щоб дізнатися керування",
      "Dotknij !, aby zobaczyć zadanie, i ?, aby poznać sterowanie", "Görevin için !, kontroller için ? simgesine dokun"}},

    // --- the level's windows -------------------------------------------------------------
    {"hud.look_speed",
     {"Look speed", "Velocidad de la vista", "Vitesse du regard", "Blickgeschwindigkeit", "Velocità visuale",
      "Velocidade da câmera", "Скорость обзора", "Швидкість огляду", "Czułość widoku", "Bakış hızı"}},
    {"hud.sounds", {"Sounds", "Sonidos", "Sons", "Geräusche", "Suoni", "Sons", "Звуки", "Звуки", "Dźwięki", "Sesler"}},
    {"hud.look_with",
     {"Look with", "Mirar con", "Regarder avec", "Umsehen mit", "Guarda con", "Olhar com", "Обзор", "Огляд", "Rozglądanie",
      "Bakış"}},
    {"hud.task_title",
     {"Your task", "Tu tarea", "Ta mission", "Deine Aufgabe", "Il tuo compito", "Sua tarefa", "Твоё задание",
      "Твоє завдання", "Twoje zadanie", "Görevin"}},
    {"hud.default_task",
     {"Look around the house.", "Explora la casa.", "Explore la maison.", "Sieh dich im Haus um.", "Esplora la casa.",
      "Explore a casa.", "Осмотри дом.", "Оглянь будинок.", "Rozejrzyj się po domu.", "Evi keşfet."}},
    {"hud.help_title",
     {"Controls", "Controles", "Commandes", "Steuerung", "Comandi", "Controles", "Управление", "Керування", "Sterowanie",
      "Kontroller"}},
    {"hud.win_title",
     {"You made it!", "¡Lo lograste!", "Tu as réussi !", "Geschafft!", "Ce l'hai fatta!", "Você conseguiu!",
      "Получилось!", "Вдалося!", "Udało się!", "Başardın!"}},
    {"hud.next", {"Next", "Siguiente", "Suivant", "Weiter", "Avanti", "Próxima", "Дальше", "Далі", "Dalej", "Sonraki"}},
    {"hud.again", {"Again", "Otra vez", "Rejouer", "Nochmal", "Ancora", "De novo", "Заново", "Знову", "Jeszcze raz", "Tekrar"}},
    {"hud.menu", {"Menu", "Menú", "Menu", "Menü", "Menu", "Menu", "Меню", "Меню", "Menu", "Menü"}},
    {"hud.caught_title",
     {"Caught!", "¡Atrapado!", "Attrapé !", "Erwischt!", "Preso!", "Pego!", "Попался!", "Спіймали!", "Złapany!",
      "Yakalandın!"}},
    {"hud.try_again",
     {"Try again", "Reintentar", "Réessayer", "Nochmal versuchen", "Riprova", "Tentar de novo", "Ещё раз", "Ще раз",
      "Spróbuj ponownie", "Tekrar dene"}},
    {"hud.help_touch",
     {"TOUCH\n"
      "Left stick: walk\n"
      "Swipe the right half: look (joystick scheme: right stick)\n"
      "RUN: hold to run straight ahead\n"
      "JUMP: jump\n"
      "TAKE: pick up what you look at\n"
      "THROW: hold to charge, let go to throw (tap to drop)\n"
      "DOOR: open or close the door you look at\n"
      "LOCK: open a lock once you have the key\n"
      "HIDE / OUT: hide in a bed, come out\n"
      "ON / OFF: switch on or off what your task names\n"
      "EAT: a donut gives back stamina",
      "TÁCTIL\n"
      "Stick izquierdo: caminar\n"
      "Desliza en la mitad derecha: mirar (esquema joystick: stick derecho)\n"
      "CORRER: mantén pulsado para correr hacia delante\n"
      "SALTAR: saltar\n"
      "TOMAR: coge lo que estás mirando\n"
      "LANZAR: mantén para cargar, suelta para lanzar (toca para soltar)\n"
      "PUERTA: abre o cierra la puerta que miras\n"
      "CERROJO: abre una cerradura cuando tengas la llave\n"
      "ESCONDER / SALIR: escóndete en una cama, sal\n"
      "ENCENDER / APAGAR: enciende o apaga lo que pide tu tarea\n"
      "COMER: un dónut devuelve la energía",
      "TACTILE\n"
      "Stick gauche : marcher\n"
      "Glisse sur la moitié droite : regarder (schéma joystick : stick droit)\n"
      "COURIR : maintiens pour courir tout droit\n"
      "SAUTER : sauter\n"
      "PRENDRE : ramasse ce que tu regardes\n"
      "LANCER : maintiens pour charger, relâche pour lancer (touche pour poser)\n"
      "PORTE : ouvre ou ferme la porte que tu regardes\n"
      "SERRURE : ouvre une serrure quand tu as la clé\n"
      "CACHER / SORTIR : cache-toi dans un lit, ressors\n"
      "ALLUMER / ÉTEINDRE : allume ou éteins ce que ta mission indique\n"
      "MANGER : un donut rend de l'endurance",
      "TOUCH\n"
      "Linker Stick: gehen\n"
      "Rechte Hälfte wischen: umsehen (Joystick-Schema: rechter Stick)\n"
      "RENN: halten, um geradeaus zu rennen\n"
      "SPRING: springen\n"
      "NEHMEN: aufheben, was du ansiehst\n"
      "WERFEN: halten zum Ausholen, loslassen zum Werfen (antippen zum Ablegen)\n"
      "TÜR: die Tür öffnen oder schließen, die du ansiehst\n"
      "SCHLOSS: ein Schloss öffnen, sobald du den Schlüssel hast\n"
      "DUCKEN / RAUS: in einem Bett verstecken, wieder herauskommen\n"
      "AN / AUS: ein- oder ausschalten, was deine Aufgabe nennt\n"
      "ESSEN: ein Donut gibt Ausdauer zurück",
      "TOUCH\n"
      "Stick sinistro: cammina\n"
      "Scorri sulla metà destra: guarda (schema joystick: stick destro)\n"
      "CORRI: tieni premuto per correre dritto\n"
      "SALTA: salta\n"
      "PRENDI: raccogli ciò che guardi\n"
      "LANCIA: tieni premuto per caricare, rilascia per lanciare (tocca per posare)\n"
      "PORTA: apri o chiudi la porta che guardi\n"
      "SBLOCCA: apri una serratura quando hai la chiave\n"
      "NASCONDI / ESCI: nasconditi in un letto, esci\n"
      "ACCENDI / SPEGNI: accendi o spegni ciò che indica il compito\n"
      "MANGIA: una ciambella ridà resistenza",
      "TOQUE\n"
      "Analógico esquerdo: andar\n"
      "Deslize na metade direita: olhar (esquema joystick: analógico direito)\n"
      "CORRER: segure para correr em frente\n"
      "PULAR: pular\n"
      "PEGAR: pegue o que você está olhando\n"
      "JOGAR: segure para carregar, solte para jogar (toque para largar)\n"
      "PORTA: abra ou feche a porta para a qual você olha\n"
      "TRANCA: abra uma fechadura quando tiver a chave\n"
      "ESCONDER / SAIR: esconda-se numa cama, saia\n"
      "LIGAR / DESLIGAR: ligue ou desligue o que a tarefa pede\n"
      "COMER: um donut devolve o fôlego",
      "СЕНСОР\n"
      "Левый стик: ходьба\n"
      "Проведи по правой половине: обзор (схема «джойстик»: правый стик)\n"
      "БЕГ: удерживай, чтобы бежать вперёд\n"
      "ПРЫЖОК: прыжок\n"
      "ВЗЯТЬ: подобрать то, на что смотришь\n"
      "БРОСОК: удерживай, чтобы замахнуться, отпусти, чтобы бросить (коснись, чтобы положить)\n"
      "ДВЕРЬ: открыть или закрыть дверь перед тобой\n"
      "ЗАМОК: открыть замок, когда есть ключ\n"
      "ПРЯЧЬСЯ / ВЫЙТИ: спрятаться в кровати, выйти\n"
      "ВКЛ / ВЫКЛ: включить или выключить то, что указано в задании\n"
      "СЪЕСТЬ: пончик восстанавливает выносливость",
      "СЕНСОР\n"
      "Лівий стік: ходьба\n"
      "Проведи по правій половині: огляд (схема «джойстик»: правий стік)\n"
      "БІГ: утримуй, щоб бігти вперед\n"
      "СТРИБОК: стрибок\n"
      "ВЗЯТИ: підняти те, на що дивишся\n"
      "КИДОК: утримуй, щоб замахнутися, відпусти, щоб кинути (торкнися, щоб покласти)\n"
      "ДВЕРІ: відчинити або зачинити двері перед тобою\n"
      "ЗАМОК: відімкнути замок, коли маєш ключ\n"
      "СХОВАЙСЯ / ВИЙТИ: сховатися в ліжку, вийти\n"
      "УВІМК / ВИМК: увімкнути або вимкнути те, що вказано в завданні\n"
      "З'ЇСТИ: пончик відновлює витривалість",
      "DOTYK\n"
      "Lewa gałka: chodzenie\n"
      "Przesuń po prawej połowie: rozglądanie (schemat joysticka: prawa gałka)\n"
      "BIEG: przytrzymaj, aby biec prosto\n"
      "SKOK: skok\n"
      "WEŹ: podnieś to, na co patrzysz\n"
      "RZUĆ: przytrzymaj, aby się zamachnąć, puść, aby rzucić (dotknij, aby odłożyć)\n"
      "DRZWI: otwórz lub zamknij drzwi, na które patrzysz\n"
      "ZAMEK: otwórz zamek, gdy masz klucz\n"
      "SCHOWAJ / WYJDŹ: schowaj się w łóżku, wyjdź\n"
      "WŁĄCZ / WYŁĄCZ: włącz lub wyłącz to, co wskazuje zadanie\n"
      "JEDZ: pączek przywraca siły",
      "DOKUNMATİK\n"
      "Sol çubuk: yürü\n"
      "Sağ yarıda kaydır: etrafa bak (joystick düzeni: sağ çubuk)\n"
      "KOŞ: düz koşmak için basılı tut\n"
      "ZIPLA: zıpla\n"
      "AL: baktığın şeyi al\n"
      "AT: güç toplamak için basılı tut, atmak için bırak (bırakmak için dokun)\n"
      "KAPI: baktığın kapıyı aç ya da kapat\n"
      "KİLİT: anahtarın varsa kilidi aç\n"
      "SAKLAN / ÇIK: bir yatağa saklan, çık\n"
      "AÇ / KAPAT: görevin söylediği şeyi aç ya da kapat\n"
      "YE: donut dayanıklılığı geri verir"}},
    {"hud.help_desktop",
     {"KEYBOARD AND MOUSE\n"
      "W A S D or arrows: walk\n"
      "Drag with the left button on the right half: look\n"
      "Left Shift: run      Space: jump\n"
      "E: pick up      Q: hold and let go to throw\n"
      "F: door      L: lock      H: hide / come out\n"
      "G: eat a donut      C: activate / deactivate\n"
      "Tab: tasks      F1: help      P: options",
      "TECLADO Y RATÓN\n"
      "W A S D o flechas: caminar\n"
      "Arrastra con el botón izquierdo en la mitad derecha: mirar\n"
      "Mayús izq.: correr      Espacio: saltar\n"
      "E: coger      Q: mantén y suelta para lanzar\n"
      "F: puerta      L: cerradura      H: esconderse / salir\n"
      "G: comer un dónut      C: activar / desactivar\n"
      "Tab: tareas      F1: ayuda      P: opciones",
      "CLAVIER ET SOURIS\n"
      "W A S D ou flèches : marcher\n"
      "Fais glisser avec le bouton gauche sur la moitié droite : regarder\n"
      "Maj gauche : courir      Espace : sauter\n"
      "E : ramasser      Q : maintenir puis relâcher pour lancer\n"
      "F : porte      L : serrure      H : se cacher / sortir\n"
      "G : manger un donut      C : activer / désactiver\n"
      "Tab : mission      F1 : aide      P : options",
      "TASTATUR UND MAUS\n"
      "W A S D oder Pfeiltasten: gehen\n"
      "Mit der linken Maustaste auf der rechten Hälfte ziehen: umsehen\n"
      "Linke Umschalttaste: rennen      Leertaste: springen\n"
      "E: aufheben      Q: halten und loslassen zum Werfen\n"
      "F: Tür      L: Schloss      H: verstecken / herauskommen\n"
      "G: Donut essen      C: einschalten / ausschalten\n"
      "Tab: Aufgabe      F1: Hilfe      P: Optionen",
      "TASTIERA E MOUSE\n"
      "W A S D o frecce: cammina\n"
      "Trascina con il tasto sinistro sulla metà destra: guarda\n"
      "Maiusc sinistro: corri      Spazio: salta\n"
      "E: raccogli      Q: tieni premuto e rilascia per lanciare\n"
      "F: porta      L: serratura      H: nasconditi / esci\n"
      "G: mangia una ciambella      C: attiva / disattiva\n"
      "Tab: compito      F1: aiuto      P: opzioni",
      "TECLADO E MOUSE\n"
      "W A S D ou setas: andar\n"
      "Arraste com o botão esquerdo na metade direita: olhar\n"
      "Shift esquerdo: correr      Espaço: pular\n"
      "E: pegar      Q: segure e solte para jogar\n"
      "F: porta      L: fechadura      H: esconder / sair\n"
      "G: comer um donut      C: ligar / desligar\n"
      "Tab: tarefa      F1: ajuda      P: opções",
      "КЛАВИАТУРА И МЫШЬ\n"
      "W A S D или стрелки: ходьба\n"
      "Тяни левой кнопкой по правой половине: обзор\n"
      "Левый Shift: бег      Пробел: прыжок\n"
      "E: взять      Q: удерживай и отпусти, чтобы бросить\n"
      "F: дверь      L: замок      H: спрятаться / выйти\n"
      "G: съесть пончик      C: включить / выключить\n"
      "Tab: задание      F1: помощь      P: настройки",
      "КЛАВІАТУРА І МИША\n"
      "W A S D або стрілки: ходьба\n"
      "Тягни лівою кнопкою по правій половині: огляд\n"
      "Лівий Shift: біг      Пробіл: стрибок\n"
      "E: взяти      Q: утримуй і відпусти, щоб кинути\n"
      "F: двері      L: замок      H: сховатися / вийти\n"
      "G: з'їсти пончик      C: увімкнути / вимкнути\n"
      "Tab: завдання      F1: довідка      P: налаштування",
      "KLAWIATURA I MYSZ\n"
      "W A S D lub strzałki: chodzenie\n"
      "Przeciągnij lewym przyciskiem po prawej połowie: rozglądanie\n"
      "Lewy Shift: bieg      Spacja: skok\n"
      "E: podnieś      Q: przytrzymaj i puść, aby rzucić\n"
      "F: drzwi      L: zamek      H: schowaj się / wyjdź\n"
      "G: zjedz pączka      C: włącz / wyłącz\n"
      "Tab: zadanie      F1: pomoc      P: opcje",
      "KLAVYE VE FARE\n"
      "W A S D ya da ok tuşları: yürü\n"
      "Sağ yarıda sol tuşla sürükle: etrafa bak\n"
      "Sol Shift: koş      Boşluk: zıpla\n"
      "E: al      Q: basılı tut ve atmak için bırak\n"
      "F: kapı      L: kilit      H: saklan / çık\n"
      "G: donut ye      C: aç / kapat\n"
      "Tab: görev      F1: yardım      P: ayarlar"}},
};

// Each language's name in that language, so players can recognise their own whatever language is
// showing. The order must match the columns of kTexts: index 3 is "Deutsch" here and the German
// string in each row. Moving a name without moving its column would label one language with
// another's name. More names than kLanguageCount do not compile, but fewer do, and leave empty
// names at the end, so a new language needs its name here and a string at the same position in
// every row.
constexpr std::array<std::string_view, kLanguageCount> kLanguageNames = {
    "English", "Español", "Français", "Deutsch", "Italiano", "Português", "Русский", "Українська", "Polski", "Türkçe"};

}  // namespace

// A read-only view of the rows, not a copy. The array has static storage, so the span and any
// pointer to a row in it stay valid until the program ends, which is what lets find hand out such
// pointers. The array is constexpr and therefore ready before any code runs, so static
// initialisers elsewhere may call this too. Rows come in the order written above, grouped by
// screen and not sorted by id, so a binary search over them would miss entries.
std::span<const Entry> table() { return kTexts; }
// Returns a reference to the one static array, so callers may keep it or views of its names for
// the whole run. An index into it is also the column index of a row's text: languageNames()[8] is
// "Polski", and text[8] of "menu.play" is "Graj".
const std::array<std::string_view, kLanguageCount>& languageNames() { return kLanguageNames; }

}  // namespace content::texts
