/* The calls that a plug-in module makes of the ruk media-graph host (zix_ruk.dll), and the callbacks it gives it.
 *
 * Objects. Every handle is an opaque, counted host object. A handle that a call returns holds a reference that
 * belongs to the caller, who gives it back with ruk_release (which closes a file); the exceptions are said at the
 * call: ruk_asValue and ruk_asTable give another view of the object they are given, and ruk_objectGetContext the
 * object's context, all without a reference. Texts are UTF-8 and, like data, borrowed: valid while the object that
 * gives them lives and does not change.
 *
 * Threads. The host calls the callbacks of one node one at a time; a plug-in needs no lock of its own for them.
 *
 * Callbacks give 1 for success and 0 for failure unless said otherwise. */
#ifndef RUK_H
#define RUK_H

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

#ifdef RUK_BUILDING_HOST
#define RUK_API __declspec(dllexport)
#else
#define RUK_API __declspec(dllimport)
#endif
#define RUK_CALL __cdecl

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ruk_object ruk_object;
typedef struct ruk_context ruk_context;
typedef struct ruk_plugin ruk_plugin;
typedef struct ruk_graph ruk_graph;
typedef struct ruk_node ruk_node;
typedef struct ruk_port ruk_port;
typedef struct ruk_connector ruk_connector;
typedef struct ruk_value ruk_value; /* anything that a list or a table can hold */
typedef struct ruk_table ruk_table;
typedef struct ruk_list ruk_list;
typedef struct ruk_string ruk_string;
typedef struct ruk_fract ruk_fract;
typedef struct ruk_log ruk_log;
typedef struct ruk_file ruk_file;
typedef int64_t ruk_listPosition;

typedef void(RUK_CALL* ruk_pluginDestroyFunc)(ruk_plugin* plugin);
/* Makes a node in the graph and gives its id; 0 for failure. */
typedef uint64_t(RUK_CALL* ruk_pluginCreateNodeFunc)(ruk_plugin* plugin, ruk_graph* graph);
typedef void(RUK_CALL* ruk_nodeDestroyFunc)(ruk_node* node);
/* 1 when the call progressed, waited or found nothing to do; 0 on an error. */
typedef int(RUK_CALL* ruk_nodeWorkFunc)(ruk_node* node);
/* 1 accepts the connection, 0 refuses it. */
typedef int(RUK_CALL* ruk_portOnConnectFunc)(ruk_port* port, ruk_connector* connector);

/* The only export of a plug-in module: registers its plug-ins with the host. 1 on success. */
typedef int(RUK_CALL* ruk_pluginModuleInitFunc)(ruk_context* ctx);

/* Objects and memory */
RUK_API void RUK_CALL ruk_addRef(void* object);
RUK_API void RUK_CALL ruk_release(void* object); /* a null object is ignored */
/* The context that the object belongs to; no reference. */
RUK_API ruk_context* RUK_CALL ruk_objectGetContext(void* object);
RUK_API void* RUK_CALL ruk_zalloc(ruk_context* ctx, size_t size); /* zeroed; null when out of memory */
RUK_API void* RUK_CALL ruk_alloc(ruk_context* ctx, size_t size);
RUK_API void RUK_CALL ruk_free(ruk_context* ctx, void* memory);

/* Plug-ins. The host keeps a registered plug-in until it unloads the module, and calls its destroy function then. */
RUK_API ruk_plugin* RUK_CALL ruk_newPlugin(ruk_context* ctx, const char* name);
RUK_API void RUK_CALL ruk_pluginSetUserData(ruk_plugin* plugin, void* data);
RUK_API void* RUK_CALL ruk_pluginGetUserData(ruk_plugin* plugin);
RUK_API void RUK_CALL ruk_pluginSetDestroyFunc(ruk_plugin* plugin, ruk_pluginDestroyFunc func);
RUK_API void RUK_CALL ruk_pluginSetDirectCreateNodeFunc(ruk_plugin* plugin, ruk_pluginCreateNodeFunc func);

/* Nodes. The graph holds its nodes; a node's destroy function runs when the node goes. */
RUK_API ruk_node* RUK_CALL ruk_graphAddNewNode(ruk_graph* graph, const char* type);
RUK_API void RUK_CALL ruk_nodeSetUserData(ruk_node* node, void* data);
RUK_API void* RUK_CALL ruk_nodeGetUserData(ruk_node* node);
RUK_API void RUK_CALL ruk_nodeSetDestroyFunc(ruk_node* node, ruk_nodeDestroyFunc func);
RUK_API void RUK_CALL ruk_nodeSetWorkFunc(ruk_node* node, ruk_nodeWorkFunc func);
/* direction 0 makes an input port. */
RUK_API ruk_port* RUK_CALL ruk_nodeAddNewPort(ruk_node* node, int direction, const char* name);
RUK_API uint64_t RUK_CALL ruk_nodeGetID(ruk_node* node);
/* Tells the host whether the node has nothing more to do until new input arrives. */
RUK_API void RUK_CALL ruk_nodeSetFinishedForNow(ruk_node* node, int finished);

/* Ports. The port keeps its own reference to its description. */
RUK_API void RUK_CALL ruk_portSetDescription(ruk_port* port, ruk_value* description);
RUK_API void RUK_CALL ruk_portSetUserData(ruk_port* port, void* data);
RUK_API void* RUK_CALL ruk_portGetUserData(ruk_port* port);
RUK_API void RUK_CALL ruk_portSetMinConnections(ruk_port* port, int count);
RUK_API void RUK_CALL ruk_portSetMaxConnections(ruk_port* port, int count);
RUK_API void RUK_CALL ruk_portSetOnConnectFunc(ruk_port* port, ruk_portOnConnectFunc func);
RUK_API ruk_node* RUK_CALL ruk_portGetNode(ruk_port* port);
RUK_API ruk_value* RUK_CALL ruk_portConnectorGetDescription(ruk_connector* connector);
/* The queue through which the connection feeds the node; null when it has none. */
RUK_API ruk_list* RUK_CALL ruk_portConnectorGetQueue(ruk_connector* connector);

/* Values. Every list, table, string and fraction handle is also a value handle. ruk_asValue and ruk_asTable are
 * views, without a reference: ruk_asTable gives null when the value is no table. */
RUK_API ruk_value* RUK_CALL ruk_asValue(ruk_table* table);
RUK_API ruk_table* RUK_CALL ruk_asTable(ruk_value* value);

/* Tables map keys to integers, fractions, texts, data, tables and lists. A getter gives its default when the key is
 * missing or holds another kind of value; the counted getters then give the default with a reference of its own. */
RUK_API ruk_table* RUK_CALL ruk_newTable(ruk_context* ctx);
RUK_API int RUK_CALL ruk_tableSetString(ruk_table* table, const char* key, const char* text);
RUK_API const char* RUK_CALL ruk_tableGetString(ruk_table* table, const char* key, const char* defaultText);
RUK_API int64_t RUK_CALL ruk_tableGetInt(ruk_table* table, const char* key, int64_t defaultValue);
RUK_API ruk_fract* RUK_CALL ruk_tableGetFract(ruk_table* table, const char* key, ruk_fract* defaultValue);
RUK_API ruk_table* RUK_CALL ruk_tableGetTable(ruk_table* table, const char* key, ruk_table* defaultValue);
/* Borrows the bytes of a data value; 0 when the key holds none. The last two arguments are reserved: pass 0. */
RUK_API int RUK_CALL ruk_tableGetData(ruk_table* table, const char* key, const void** data, int64_t* size,
                                      void* reserved1, void* reserved2);

/* Lists keep a reference to each value. ruk_listAdd fails on a list that holds its greatest number of entries. */
RUK_API ruk_list* RUK_CALL ruk_newList(ruk_context* ctx);
RUK_API int RUK_CALL ruk_listAdd(ruk_list* list, ruk_value* value);
RUK_API int64_t RUK_CALL ruk_listGetEntryCount(ruk_list* list);
RUK_API ruk_listPosition RUK_CALL ruk_listBegin(ruk_list* list);
/* The entry at the position (counted), null past the end: with ruk_listBegin, the head without removing it. */
RUK_API ruk_value* RUK_CALL ruk_listGet(ruk_list* list, ruk_listPosition position);
/* Takes the head out and hands its reference to the caller; null when the list is empty. */
RUK_API ruk_value* RUK_CALL ruk_listRemoveFirst(ruk_list* list);
RUK_API void RUK_CALL ruk_listSetMaxEntryCount(ruk_list* list, int64_t count);

RUK_API ruk_string* RUK_CALL ruk_newString(ruk_context* ctx, const char* text);
RUK_API const char* RUK_CALL ruk_stringGetValue(ruk_string* string);

/* Fractions are exact rational numbers: integral part + numerator / denominator, with 0 <= numerator <
 * denominator, reduced. They never change; the arithmetic gives new ones, or null when the result cannot be held
 * (a zero denominator, an inverse of 0, or parts beyond 64 bits). */
RUK_API ruk_fract* RUK_CALL ruk_newFract(ruk_context* ctx, int64_t integral, int64_t numerator, int64_t denominator);
RUK_API ruk_fract* RUK_CALL ruk_fractAdd(ruk_fract* a, ruk_fract* b);
RUK_API ruk_fract* RUK_CALL ruk_fractSub(ruk_fract* a, ruk_fract* b);
RUK_API ruk_fract* RUK_CALL ruk_fractMul(ruk_fract* a, ruk_fract* b);
RUK_API ruk_fract* RUK_CALL ruk_fractInvert(ruk_fract* a);
RUK_API int64_t RUK_CALL ruk_fractGetIntegralPart(ruk_fract* a);
RUK_API int64_t RUK_CALL ruk_fractGetNumerator(ruk_fract* a);
RUK_API int64_t RUK_CALL ruk_fractGetDenominator(ruk_fract* a);

/* Files. mode 1 creates or empties the file for writing. Writes are buffered: a write can fail when the buffer goes
 * to disk, and after the release every byte that went through is on disk (a failure there has no one to tell). */
RUK_API ruk_file* RUK_CALL ruk_openBufferedFile(ruk_context* ctx, const char* target, int mode);
RUK_API int RUK_CALL ruk_fileWrite(ruk_file* file, const void* data, int64_t size);
/* The local path of a "file" URI or of a reference without a scheme, as a counted string; null for other URIs. */
RUK_API ruk_string* RUK_CALL ruk_uriToFilePath(ruk_context* ctx, const char* uri);
/* A zero-terminated UTF-16 copy of the text, freed with ruk_free; null when the text is not UTF-8. */
RUK_API wchar_t* RUK_CALL ruk_utf8ToUTF16(ruk_context* ctx, const char* text);

/* Log and errors */
RUK_API ruk_log* RUK_CALL ruk_getLog(ruk_context* ctx);
RUK_API void RUK_CALL ruk_logAddEntry(ruk_log* log, int level, const char* source, const char* text);
RUK_API void RUK_CALL ruk_setLastError(ruk_context* ctx, int code);

#ifdef __cplusplus
}
#endif

#endif
