// Every sentence an error is told in, in one place: its own, and the advice before it that
// the user reads. The values, encodings and reasons they
// quote come as they are; a bad number keeps the system's own words ("is not a valid integer
// value"), which Tamberlo's users know.
#include "error.h"

#include "ascii.h"

#include <filesystem>
#include <utility>

namespace pontavia {

namespace {

// Decimal text of a count with no padding or separators: line, column, record and position numbers
// all go through it, so 12 reads as "12" in every sentence.
std::string numero(std::size_t n) {
    return std::to_string(n);
}

// For linea 3 and columna 17 this gives "(línea 3, columna 17)". A zero is printed as 0 like any
// other value, with no check.
std::string enLineaYColumna(const LugarError& l) {
    return "(línea " + numero(l.linea) + ", columna " + numero(l.columna) + ")";
}

// The sentence itself, before it is placed in an attribute or a record.
std::string fraseSola(Hecho hecho, const LugarError& l, const std::string& detalle) {
    // Each Hecho has its own case and every case returns, so only a value outside the listed
    // enumerators reaches the fallback below. A case reads just the LugarError fields its sentence
    // names and ignores the rest. A field left empty is joined as empty text.
    switch (hecho) {
    case Hecho::NoExisteArchivo:
        return "No existe archivo";
    case Hecho::NoExisteArchivoOSolucion:
        return "No existe archivo XML o Solución.";
    case Hecho::ArchivoNoAbierto:
        return "No se pudo abrir el archivo " + l.archivo + ".";
    case Hecho::ArchivoNoLeido:
        return "No se pudo leer el archivo " + l.archivo + ".";
    case Hecho::MemoriaParaLeer:
        return "Memoria insuficiente para leer el archivo " + l.archivo + ".";
    case Hecho::XMLNoValido:
        return "El archivo " + l.archivo + " no es un XML válido: " + detalle + " " +
               enLineaYColumna(l) + ".";
    case Hecho::BytesNoUTF8:
        return "El archivo " + l.archivo +
               " no es un XML válido: contiene bytes que no son UTF-8 " + enLineaYColumna(l) + ".";
    case Hecho::CodificacionDesconocida:
        return "El archivo " + l.archivo + " declara una codificación desconocida: " + detalle +
               ".";
    case Hecho::TrasLaRaiz:
        return "No se pudo leer lo que sigue al elemento raíz: " + detalle + ".";
    case Hecho::SinRaiz:
        return "El archivo " + l.archivo + " no tiene elemento raíz.";
    case Hecho::ResultadoDeTamberlo:
        return "El archivo " + l.archivo +
               " solo tiene un horario (solucion_horario), sin materias, profesores, aulas, "
               "grupos, franjas horarias ni asignaturas.";
    case Hecho::HorarioDeOtroArchivo:
        return "Ninguna lección del horario de Tamberlo tiene una materia del archivo " +
               l.archivo + " (centro «" + l.nombre + "», código interno " + l.codigo + ", curso " +
               detalle + ").";
    case Hecho::RaizNoCentro:
        return "El archivo " + l.archivo + " no es un documento de VELMORA: su elemento raíz es " +
               l.elemento + " y debería ser centro.";
    case Hecho::FaltaAtributo:
        // The element is named through describirElemento, so the sentence already carries both
        // element and attribute. This is why frase does not prefix it with the attribute a second
        // time.
        return "El elemento " + describirElemento(l) + " no tiene el atributo " + l.atributo + ".";
    // These three sentences keep the system's English wording and quote the bad text in single
    // quotes. For example, detalle "12a" gives "'12a' is not a valid integer value". NoCabeEnCampo
    // also adds the field's name from l.campo.
    case Hecho::NoEsEntero:
        return "'" + detalle + "' is not a valid integer value";
    case Hecho::NoEsDecimal:
        return "'" + detalle + "' is not a valid floating point value";
    case Hecho::NoCabeEnCampo:
        return "'" + detalle + "' is not a valid integer value for field '" + l.campo + "'";
    case Hecho::HorasFueraDeRango:
        return "El número de horas " + detalle + " está fuera de rango.";
    case Hecho::CodificacionNoEscribible:
        return "No se puede escribir en la codificación " + detalle + ".";
    case Hecho::DocumentoNoConvertido:
        return "No se pudo convertir el documento a " + detalle + ".";
    case Hecho::CarpetaEsArchivo:
        return "La carpeta de Tamberlo " + l.archivo +
               " no es una carpeta: ya existe un archivo con ese nombre.";
    case Hecho::CarpetaNoCreada:
        return "No se pudo crear la carpeta de Tamberlo " + l.archivo + ": " + detalle + ".";
    case Hecho::NoExisteTabla:
        return "No existe la tabla " + l.tabla + ".";
    case Hecho::LeccionesSinMateria:
        return "Ninguna de las " + detalle +
               " lecciones colocadas del horario de Tamberlo (SOLUC) tiene una materia de la "
               "tabla ASIGNOMT.";
    case Hecho::NoExisteTablaExportada:
        return "No existe la tabla " + l.tabla + ": exporte antes los datos de VELMORA a Tamberlo.";
    case Hecho::TablaNoEsArchivo:
        return "La tabla " + l.tabla + " no es un archivo.";
    case Hecho::TablaNoLeida:
        return "No se pudo leer la tabla " + l.tabla + ": " + detalle + ".";
    case Hecho::TablaNoAbierta:
        return "No se pudo abrir la tabla " + l.tabla + ": " + detalle + ".";
    case Hecho::TablaNoBloqueada:
        return "No se pudo bloquear la tabla " + l.tabla + ": " + detalle + ".";
    case Hecho::TablaEnUso:
        return "La tabla " + l.tabla + " está en uso por otro programa (¿está Tamberlo abierto?).";
    case Hecho::TablaNoDBase:
        return "La tabla " + l.tabla + " está dañada o no es una tabla dBase: " + detalle + ".";
    case Hecho::TablaFoxBASE:
        return "La tabla " + l.tabla +
               " es de FoxBASE (dBase II), un formato anterior que este programa no lee.";
    case Hecho::TablaSinCampo:
        return "La tabla " + l.tabla + " no tiene el campo " + l.campo + ".";
    case Hecho::CampoDeCeroBytes:
        return "La tabla " + l.tabla + " está dañada: su campo " + l.campo + " mide 0 bytes.";
    case Hecho::CampoNoNumerico:
        return "El campo " + l.campo + " no es numérico.";
    case Hecho::TablaLlena:
        return "La tabla " + l.tabla + " está llena.";
    case Hecho::NoEscrito:
        return "No se pudo escribir " + l.archivo + ": " + detalle + ".";
    case Hecho::TemporalesRetirados:
        return "No se pudo escribir " + l.archivo +
               ": otro programa retira sus archivos temporales.";
    case Hecho::CarpetaNoEscrita:
        return "No se pudo escribir en " + l.archivo + ": " + detalle + ".";
    case Hecho::NoMovido:
        return "No se pudo mover " + l.archivo + " a " + l.destino + ": " + detalle + ".";
    case Hecho::PreparacionNoHecha:
        return "No se pudo preparar la exportación en " + l.archivo + ": " + detalle + ".";
    case Hecho::PreparacionRetirada:
        return "No se pudo preparar la exportación en " + l.archivo +
               ": otro programa retira la carpeta de preparación.";
    case Hecho::MovimientoNoLeido:
        return "No se pudo leer el registro de una exportación interrumpida, " + l.archivo + ": " +
               detalle + ".";
    case Hecho::EstadoNoEscrito:
        // This sentence is in English and ends without a period, unlike the Spanish ones around
        // it.
        return "Unable to write to " + l.archivo;
    case Hecho::NadaQueRestaurar:
        return "No hay tablas de una exportación anterior que restaurar en " + l.archivo + ".";
    case Hecho::ConjuntoSinRegistro:
        return "Las tablas guardadas en " + l.archivo +
               " no tienen el registro que dice de qué exportación son.";
    case Hecho::RegistroConjuntoDanado:
        return "El registro de las tablas guardadas, " + l.archivo + ", está dañado.";
    case Hecho::TablaGuardadaPerdida:
        return "Falta la tabla " + l.tabla + " entre las tablas guardadas en " + l.archivo + ".";
    case Hecho::CampoAnchoNoValido:
        return "Ancho no válido para el campo " + l.campo + ".";
    case Hecho::DemasiadosCampos:
        return "Demasiados campos para una tabla dBase.";
    case Hecho::CampoSinTexto:
        return "El campo " + l.campo + " de la tabla " + l.tabla + " no admite texto.";
    case Hecho::CampoNoLogico:
        return "El campo " + l.campo + " no es lógico.";
    case Hecho::SinRegistroActual:
        return "La tabla " + l.tabla + " no tiene registro actual.";
    case Hecho::SinRegistroNuevo:
        return "La tabla " + l.tabla + " no está añadiendo un registro.";
    case Hecho::PaginaDeCodigosDesconocida:
        return "Página de códigos desconocida: " + detalle;
    case Hecho::ElementoNoQuitado:
        return "No se pudo quitar el elemento " + l.elemento + ".";
    case Hecho::ElementoNoColocado:
        return "No se pudo colocar el elemento " + l.elemento + ".";
    }
    // Reached only when hecho holds a value outside the enumerators, since every listed case
    // returns.
    return "Error interno.";
}

} // namespace

// For elemento "profesor", posicion 4, atributoIdentificador "id" and identificador "P7", this
// gives "profesor número 4 (id P7)". When atributoIdentificador is empty, the parenthesis is left
// out even if identificador is set.
std::string describirElemento(const LugarError& l) {
    std::string quien = l.elemento + " número " + numero(l.posicion);
    if (!l.atributoIdentificador.empty())
        quien += " (" + l.atributoIdentificador + " " + l.identificador + ")";
    return quien;
}

namespace {

// What an element of each of VELMORA's collections is called, added to s.
void anadirQueEs(std::string& s, const std::string& etiqueta) {
    // Maps each collection's tag to a noun with its article, so sentences can say "la materia"
    // rather than the raw tag. Lookup is a linear scan over the six pairs; a tag not listed falls
    // through to "el elemento " plus the tag.
    static const std::pair<const char*, const char*> kNombres[] = {
        {"dmateria", "la materia"},
        {"profesor", "el profesor"},
        {"daula", "el aula"},
        {"dgrupo", "el grupo"},
        {"franjahoraria", "la franja horaria"},
        {"dasignatura", "la asignatura"},
    };
    // etiqueta is a std::string, so == compares its text with the const char* tag, not addresses.
    for (const auto& [e, nombre] : kNombres)
        if (etiqueta == e) {
            s += nombre;
            return;
        }
    s += "el elemento ";
    s += etiqueta;
}

// Its name, and for an assignment or a lesson its group and teacher, added to s: " «Inglés»
// del grupo «1º ESO A» con el profesor «Ana Ruiz»".
void anadirNombres(std::string& s, const LugarError& l) {
    // An empty value adds nothing, so each part appears only when its LugarError field is set.
    // Every part opens with its own prefix and closes with "»".
    auto anadir = [&](const char* antes, const std::string& nombre) {
        if (nombre.empty()) return;
        s += antes;
        s += nombre;
        s += "»";
    };
    anadir(" «", l.nombre);
    anadir(" del grupo «", l.grupo);
    anadir(" con el profesor «", l.profesor);
}

} // namespace

// Used for the advice sentences in consejo. With elemento "daula" and nombre "B12" and nothing
// else, it gives "el aula «B12»". The number by position is added only when name, code, group and
// teacher are all empty; for example, "dgrupo" at position 3 gives "el grupo número 3".
std::string elementoVisible(const LugarError& l) {
    std::string s;
    anadirQueEs(s, l.elemento);
    anadirNombres(s, l);
    if (!l.codigo.empty()) s += " (código " + l.codigo + ")";
    if (l.nombre.empty() && l.codigo.empty() && l.grupo.empty() && l.profesor.empty())
        s += " número " + numero(l.posicion);
    return s;
}

// Used for report lines. A non-zero registro means the place is a row of a table, and that row is
// called a lesson. Otherwise the place is an element of the XML file, described by its names and
// what locates it.
std::string elementoEnInforme(const LugarError& l) {
    const bool conNombre =
        !l.nombre.empty() || !l.codigo.empty() || !l.grupo.empty() || !l.profesor.empty();
    // Made in one text: a long report names thousands of elements.
    std::string s;
    // A row of a table: record 12 with no name, code, group or teacher reads "registro 12". With
    // names it reads "la lección «…» (registro 12)".
    if (l.registro != 0) {
        if (!conNombre) return "registro " + numero(l.registro);
        s.reserve(128);
        s += "la lección";
        anadirNombres(s, l);
        s += " (registro ";
        s += numero(l.registro);
        s += ')';
        return s;
    }
    // With nothing to name the element by, the short form is used instead, e.g. "dmateria número 5
    // (id M1)".
    if (!conNombre) return describirElemento(l);
    s.reserve(128);
    anadirQueEs(s, l.elemento);
    anadirNombres(s, l);
    // Then what finds its row: its code and VELMORA's identifier, or, lacking the identifier,
    // its place in the file.
    s += " (";
    // The code comes first and is followed by ", ", giving for example "(código 7, id X3)".
    if (!l.codigo.empty()) {
        s += "código ";
        s += l.codigo;
        s += ", ";
    }
    // The identifier is shown only when the attribute it came from is known. Otherwise the
    // position is used, e.g. "(dgrupo número 2)".
    if (l.atributoIdentificador.empty()) {
        s += l.elemento;
        s += " número ";
        s += numero(l.posicion);
    } else {
        s += l.atributoIdentificador;
        s += ' ';
        s += l.identificador;
    }
    s += ')';
    return s;
}

// Builds the text that what() returns for an Error. A record place takes precedence over an
// attribute place, and only one of the two prefixes is used. For example, registro 5 of tabla
// "SOLUC", campo "HORA" gives "El registro número 5 de SOLUC, campo HORA: " followed by the
// sentence.
std::string frase(Hecho hecho, const LugarError& l, const std::string& detalle) {
    const std::string sola = fraseSola(hecho, l, detalle);
    // Placed in a record's field, or in an element's attribute: said first, so that the user
    // finds which of thousands holds it.
    if (l.registro != 0)
        return "El registro número " + numero(l.registro) + " de " + l.tabla + ", campo " +
               l.campo + ": " + sola;
    // FaltaAtributo is excluded because its own sentence already names the element and the
    // attribute; the prefix would repeat them.
    if (!l.atributo.empty() && hecho != Hecho::FaltaAtributo)
        return "El elemento " + describirElemento(l) + ", atributo " + l.atributo + ": " + sola;
    return sola;
}

namespace {

// Ends almost every advice sentence below. The EstadoNoEscrito advice is the exception, because
// the run's work has already been done by then.
constexpr const char* kNadaCambiado = "No se ha cambiado nada.";

// A sentence's first letter as a capital: the names below are made to stand mid-sentence.
std::string alEmpezar(std::string s) {
    // Only the first byte is changed. The texts given here start with an article from anadirQueEs,
    // so that first letter is ASCII.
    if (!s.empty()) s[0] = mayusculaAscii(s[0]);
    return s;
}

// A table by its file's name, as the timetabler sees it in Tamberlo's folder.
std::string tablaVisible(const LugarError& l) {
    // The text as it came, whatever the system's narrow code page: no conversion can fail here.
    return l.tabla.substr(l.tabla.find_last_of("/\\") + 1);
}

// Matches the base name in upper case, with or without the extension; for example,
// "datos\soluc.dbf" becomes "SOLUC.DBF" and matches. When the name has no separator, find_last_of
// returns npos, and npos + 1 wraps to 0, so tablaVisible keeps the whole text. The result picks
// the advice for a damaged table.
bool esSoluc(const LugarError& l) {
    // By its name as Tamberlo writes it: the sentences lie below the tables' descriptions.
    const std::string t = mayusculasAscii(tablaVisible(l));
    return t == "SOLUC" || t == "SOLUC.DBF";
}

// The advice for ClaseError::Interna, and for any exception that is not an Error at all.
std::string consejoInterno() {
    return "Pontavia ha fallado por un error propio: avise a quien le dio el programa y copie "
           "este mensaje. " +
           std::string(kNadaCambiado);
}

// A run's input that is not there: which file, and what to do.
std::string consejoEntrada(const LugarError& l) {
    // nada starts with a space so it can be appended straight after a period. The three cases go
    // by which names are set: neither means no file was chosen; only archivo means the XML file is
    // missing; a set tabla means the schedule table is missing.
    const std::string nada = std::string(" ") + kNadaCambiado;
    if (l.archivo.empty() && l.tabla.empty())
        return "No se ha elegido ningún archivo de VELMORA: elija el archivo XML que exportó "
               "VELMORA." +
               nada;
    if (l.tabla.empty())
        return "No se encuentra el archivo de VELMORA " + l.archivo +
               ": elija el archivo XML que exportó VELMORA." + nada;
    return "No se encuentra el horario de Tamberlo " + l.tabla +
           ": guarde el horario en Tamberlo y vuelva a intentarlo." + nada;
}

// What is wrong, in the timetabler's words, what to do, and that nothing was changed.
std::string consejo(const Error& e) {
    const LugarError& l = e.lugar();
    // Falls back to "elegido" so that "El archivo elegido …" still reads as a sentence when no
    // path is known.
    const std::string archivo = l.archivo.empty() ? std::string("elegido") : l.archivo;
    // Every class returns its own advice except Interna, which breaks. Only Interna, or a value
    // outside the enumerators, reaches consejoInterno after the switch.
    switch (e.clase()) {
    case ClaseError::FaltaEntrada:
        // A run's own input is checked first, because its advice names the file or table to
        // supply.
        if (e.faltaEntradaDeCorrida()) return consejoEntrada(l);
        if (e.hecho() == Hecho::NoExisteTabla)
            return "No se encuentra la tabla " + tablaVisible(l) +
                   ": compruebe su nombre, o la ruta del archivo, y vuelva a intentarlo. " +
                   kNadaCambiado;
        // A table named in the place, other than NoExisteTabla, is taken to be one expected in the
        // folder, so the advice is to export first.
        if (!l.tabla.empty())
            return "Falta la tabla " + tablaVisible(l) +
                   " en la carpeta de Tamberlo: exporte antes los datos de VELMORA a Tamberlo y "
                   "vuelva a intentarlo. " +
                   kNadaCambiado;
        return "No se encuentra el archivo " + archivo +
               ": compruebe que existe y vuelva a intentarlo. " + kNadaCambiado;
    case ClaseError::MalFormada:
        return "El archivo " + archivo +
               " no es un XML completo y bien formado: quizá se cortó al copiarlo, o no es el que "
               "exportó VELMORA. Expórtelo de nuevo desde VELMORA y vuelva a intentarlo. " +
               kNadaCambiado;
    case ClaseError::NoEsDeVelmora:
        // Here detalle carries the school year, as it does in fraseSola's sentence for the same
        // Hecho.
        if (e.hecho() == Hecho::HorarioDeOtroArchivo)
            return "El horario de Tamberlo viene de otro archivo de VELMORA, no del elegido, " +
                   archivo + ", que es del centro «" + l.nombre + "» (código interno " + l.codigo +
                   ", curso " + e.detalle() +
                   "): ninguna de sus materias está en él. Elija el archivo de VELMORA desde el "
                   "que exportó los datos a Tamberlo y vuelva a intentarlo. " +
                   kNadaCambiado;
        if (e.hecho() == Hecho::LeccionesSinMateria)
            return "Ninguna lección del horario de Tamberlo se puede escribir: las tablas de la "
                   "carpeta de Tamberlo vienen de otra exportación que la del horario y no tienen "
                   "sus materias. Exporte de nuevo a Tamberlo el archivo de VELMORA con el que "
                   "hizo el horario, elija ese mismo archivo al importar y vuelva a intentarlo. " +
                   std::string(kNadaCambiado);
        if (e.hecho() == Hecho::ResultadoDeTamberlo)
            return "El archivo " + archivo +
                   " es un resultado de Tamberlo, no una exportación de VELMORA: elija el archivo "
                   "que exportó VELMORA. " +
                   kNadaCambiado;
        return "El archivo " + archivo +
               " no es una exportación de VELMORA: elija el archivo XML que exportó VELMORA. " +
               kNadaCambiado;
    case ClaseError::ValorNoValido:
        // A record number means a row of the schedule table could not be read. The advice is then
        // to save the schedule again rather than to correct the XML.
        if (l.registro != 0)
            return "La lección número " + numero(l.registro) +
                   " del horario de Tamberlo (SOLUC) tiene en su campo " + l.campo +
                   " un valor que no se puede leer: vuelva a guardar el horario en Tamberlo e "
                   "impórtelo de nuevo. " +
                   kNadaCambiado;
        // Both the element and the attribute are needed to point the user at the exact value to
        // correct.
        if (!l.elemento.empty() && !l.atributo.empty()) {
            if (e.hecho() == Hecho::FaltaAtributo)
                return alEmpezar(elementoVisible(l)) + " no tiene el dato «" + l.atributo +
                       "», que hace falta: complételo en VELMORA, exporte de nuevo y vuelva a "
                       "intentarlo. " +
                       kNadaCambiado;
            return alEmpezar(elementoVisible(l)) + " tiene en «" + l.atributo +
                   "» un valor que no sirve: corríjalo en VELMORA, exporte de nuevo y vuelva a "
                   "intentarlo. " +
                   kNadaCambiado;
        }
        return "Un dato no se puede guardar tal como está: corríjalo en VELMORA, exporte de nuevo "
               "y vuelva a intentarlo. " +
               std::string(kNadaCambiado);
    case ClaseError::TablaRetenida:
        return "Otro programa, seguramente Tamberlo, tiene abierta la tabla " + tablaVisible(l) +
               ": cierre Tamberlo y vuelva a intentarlo. " + kNadaCambiado;
    case ClaseError::TablaDanada:
        // The set kept for Deshacer, not one of Tamberlo's tables: put back without what it
        // lost, it would take tables from Tamberlo that were there before.
        if (e.hecho() == Hecho::RegistroConjuntoDanado)
            return "El registro que dice qué tablas guardó la última exportación para poder "
                   "deshacerla está dañado, así que no se sabe qué tablas había antes de ella: "
                   "no se puede deshacer. Para volver a otros datos, expórtelos de nuevo desde "
                   "VELMORA. " +
                   std::string(kNadaCambiado);
        if (e.hecho() == Hecho::TablaGuardadaPerdida)
            return "Falta la tabla " + l.tabla +
                   " de las que guardó la última exportación para poder deshacerla: otro "
                   "programa la retiró de " +
                   l.archivo +
                   ", y sin ella no se puede deshacer. Para volver a otros datos, expórtelos de "
                   "nuevo desde VELMORA. " +
                   kNadaCambiado;
        // tablaElegida is set by enTablaElegida for a table the user picked directly. Such a table
        // gets advice to check the file, not to export again.
        if (l.tablaElegida)
            return "La tabla " + tablaVisible(l) +
                   " está dañada o no es una tabla dBase que Pontavia sepa leer: compruebe que "
                   "es el archivo que quería abrir. " +
                   kNadaCambiado;
        // The remedy depends on which program wrote the table: for SOLUC the schedule is saved
        // again, otherwise the data are exported again.
        return "La tabla " + tablaVisible(l) +
               " de la carpeta de Tamberlo está dañada o no es como la escribe Tamberlo: " +
               (esSoluc(l) ? "vuelva a guardar el horario en Tamberlo"
                           : "exporte de nuevo los datos de VELMORA a Tamberlo") +
               " y vuelva a intentarlo. " + kNadaCambiado;
    case ClaseError::FalloDeDisco:
        // Written before a run starts (nothing runs then) and when the window closes, after
        // it (its work stays done): either way, only the status is at fault.
        if (e.hecho() == Hecho::EstadoNoEscrito)
            return "Pontavia no pudo dejar a Tamberlo el estado de la corrida en " + l.archivo +
                   ": compruebe que hay espacio en el disco y permiso para escribir en esa "
                   "carpeta.";
        // The parenthesis shows archivo when set, else tabla. When both are empty it is left out
        // entirely.
        return "No se pudo leer o escribir en el disco" +
               (l.archivo.empty() && l.tabla.empty()
                    ? std::string()
                    : " (" + (l.archivo.empty() ? l.tabla : l.archivo) + ")") +
               ": falta espacio o permiso, o el disco falló. Libere espacio o pida permiso de "
               "escritura y vuelva a intentarlo. " +
               kNadaCambiado;
    case ClaseError::NadaQueRestaurar:
        // Without its record, the saved set cannot say which tables it replaced, so undoing it is
        // refused rather than guessed.
        if (e.hecho() == Hecho::ConjuntoSinRegistro)
            return "Las tablas guardadas para deshacer la última exportación, en " + l.archivo +
                   ", no dicen de qué exportación son ni qué tablas había antes de ella: las "
                   "guardó una versión anterior de Pontavia, que no lo anotaba, u otro programa "
                   "(una sincronización, un limpiador) vació o cambió esa carpeta. No se puede "
                   "deshacer; la próxima exportación ya guardará las que reemplace con su "
                   "registro. " +
                   kNadaCambiado;
        return "No hay ninguna exportación anterior que deshacer en la carpeta de Tamberlo " +
               l.archivo + ". " + kNadaCambiado;
    case ClaseError::Interna:
        break;
    }
    return consejoInterno();
}

} // namespace

// Returns the advice, a blank line, then what(). For an Error, what() is the sentence frase built
// in the constructor. Any other exception gets consejoInterno followed by its own what().
std::string mensajeParaElUsuario(const std::exception& e) {
    const auto* error = dynamic_cast<const Error*>(&e);
    return (error ? consejo(*error) : consejoInterno()) + "\n\n" + e.what();
}

// A std::filesystem::filesystem_error counts as a disk failure; every other non-Error exception
// counts as internal.
ClaseError claseDe(const std::exception& e) {
    if (const auto* error = dynamic_cast<const Error*>(&e)) return error->clase();
    if (dynamic_cast<const std::filesystem::filesystem_error*>(&e)) return ClaseError::FalloDeDisco;
    return ClaseError::Interna;
}

// Delegates with an empty LugarError and no detalle, so frase gives just fraseSola's bare
// sentence.
Error::Error(ClaseError clase, Hecho hecho) : Error(clase, hecho, LugarError{}) {}

// what() is fixed here from frase, and the place is held as a shared_ptr to const, so it cannot
// change afterwards. To place an error elsewhere, the en… methods below copy the place and
// construct a new Error, which rebuilds what() with the new prefix.
Error::Error(ClaseError clase, Hecho hecho, const LugarError& lugar, std::string detalle)
    : std::runtime_error(frase(hecho, lugar, detalle)), clase_(clase), hecho_(hecho),
      lugar_(std::make_shared<const LugarError>(lugar)), detalle_(std::move(detalle)) {}

// These two Hechos are the inputs a run starts from; consejo gives them the advice of
// consejoEntrada.
bool Error::faltaEntradaDeCorrida() const {
    return hecho_ == Hecho::NoExisteArchivo || hecho_ == Hecho::NoExisteArchivoOSolucion;
}

// frase does not read tablaElegida, so what() stays the same. Only consejo's advice changes, at
// the TablaDanada case.
Error Error::enTablaElegida() const {
    LugarError l = *lugar_;
    l.tablaElegida = true;
    return Error(clase_, hecho_, l, detalle_);
}

// Copies only the element's identity, code and name from elemento, keeping the rest of the current
// place such as archivo. frase then prefixes "El elemento …, atributo …: " unless the Hecho is
// FaltaAtributo.
Error Error::enAtributo(const LugarError& elemento, const std::string& atributo) const {
    LugarError l = *lugar_;
    l.elemento = elemento.elemento;
    l.posicion = elemento.posicion;
    l.atributoIdentificador = elemento.atributoIdentificador;
    l.identificador = elemento.identificador;
    l.codigo = elemento.codigo;
    l.nombre = elemento.nombre;
    l.atributo = atributo;
    return Error(clase_, hecho_, l, detalle_);
}

// Once registro is non-zero, frase uses the record prefix, and elementoEnInforme and consejo treat
// the place as a row of the table.
Error Error::enRegistro(const std::string& tabla, std::size_t registro,
                        const std::string& campo) const {
    LugarError l = *lugar_;
    l.tabla = tabla;
    l.registro = registro;
    l.campo = campo;
    return Error(clase_, hecho_, l, detalle_);
}

} // namespace pontavia
